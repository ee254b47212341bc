// The message box's code is read by the platform's message box (platform/ui/MessageCode.h).
#pragma once

#include "platform/ui/MessageCode.h"
