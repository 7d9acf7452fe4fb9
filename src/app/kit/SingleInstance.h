#pragma once
#include <QString>

// True when this is the first running copy of the program. The first copy
// takes an exclusive lock on the file "LM_MUTEX" in the user's runtime folder
// (the temporary folder when there is none) and holds it for the rest of the
// process's life: the descriptor is never closed, and the system frees the lock
// on any exit, a crash included. A lock file that cannot be created or locked
// counts as the first copy, so the program still runs.
bool IsOneInstance();

// The lock file IsOneInstance() uses.
QString InstanceLockFile();
