#include "records/RecordForms.h"

TFrm_Problem_Search *Frm_Problem_Search = nullptr;
TFrm_Feedback *Frm_Feedback = nullptr;
TFrm_SetDate *Frm_SetDate = nullptr;
