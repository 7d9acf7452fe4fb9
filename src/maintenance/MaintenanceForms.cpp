/*
 * The two dialog pointers start as null until something assigns them.
 */
#include "maintenance/MaintenanceForms.h"

TFrm_data_bak *Frm_data_bak = nullptr;
TFrm_data_huiF *Frm_data_huiF = nullptr;
