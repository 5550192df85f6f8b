#pragma once

// The Qt backend's file_dialog; see platform/dialog for what every backend shares.
#include "platform/qt/file_dialog.h"
