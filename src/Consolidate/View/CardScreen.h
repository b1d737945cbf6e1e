#pragma once

#include "Common/UI/GameScreen.h"
#include "Consolidate/View/CardLabels.h"

using CardScreen = GameScreen;
