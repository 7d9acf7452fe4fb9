#pragma once
#include "maintenance/DataBakForm.h"
#include "maintenance/DataHuiFForm.h"

// The backup and restore dialogs, created at start and shown modally from the
// home view.
extern TFrm_data_bak *Frm_data_bak;
extern TFrm_data_huiF *Frm_data_huiF;
