#include "shell/QuickStart.h"

QuickStart::QuickStart() { setWindowTitle("Velquorin Quick Start"); }
