#pragma once

// The Qt backend's module; see platform/dialog for what every backend shares.
#include "platform/qt/module.h"
