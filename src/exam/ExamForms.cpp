/*
 * Defines the global pointers to the examination's windows, each starting null.
 */
#include "exam/ExamForms.h"

TFrm_PeopleMachineLogin *Frm_PeopleMachineLogin = nullptr;
TFrm_PeopleMachineType *Frm_PeopleMachineType = nullptr;
TFrm_Knowledge *Frm_Knowledge = nullptr;
