#pragma once

// The Qt backend's dialog; see platform/dialog for what every backend shares.
#include "platform/qt/dialog.h"
