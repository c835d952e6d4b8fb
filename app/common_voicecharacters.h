#pragma once
// The voice-character file lives with the project files, where the pages can reach it.

#include "project/common_voicecharacters.h"
