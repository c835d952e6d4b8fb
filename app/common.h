#pragma once
// The free utilities every page uses.

#include "app/common_audio.h"
#include "app/common_boxes.h"
#include "app/common_confirm.h"
#include "app/common_files.h"
#include "app/common_format.h"
#include "app/common_paths.h"
#include "app/common_patterns.h"
#include "app/common_shortcuts.h"
#include "app/common_text.h"
#include "app/common_views.h"
#include "app/common_voicecharacters.h"
#include "app/common_web.h"
#include "app/winstyle.h"
