#pragma once
// The windows of the simulated examination: the login screen, the level
// choice, the examination window and the score report.
#include "exam/Knowledge.h"
#include "exam/PeopleMachineLogin.h"
#include "exam/PeopleMachineMain.h"
#include "exam/PeopleMachineType.h"
