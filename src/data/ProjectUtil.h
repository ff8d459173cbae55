#pragma once
// ProjectUtil: the class-level helpers of the settings store and the display texts.
// Two halves in one namespace so each can grow on its own.
#include "store/ProjectUtilStore.h"
#include "text/ProjectUtilText.h"
