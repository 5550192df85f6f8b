#pragma once

// The Qt backend's win_app; see platform/dialog for what every backend shares.
#include "platform/qt/win_app.h"
