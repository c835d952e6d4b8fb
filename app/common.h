#pragma once
// The free utilities every page uses.

#include "media/common_audio.h"
#include "widgets/common_boxes.h"
#include "widgets/common_confirm.h"
#include "core/common_files.h"
#include "core/common_format.h"
#include "core/common_paths.h"
#include "core/common_patterns.h"
#include "widgets/common_shortcuts.h"
#include "core/common_text.h"
#include "widgets/common_views.h"
#include "project/common_voicecharacters.h"
#include "net/common_web.h"
#include "widgets/winstyle.h"
