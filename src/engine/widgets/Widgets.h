#pragma once

// Everything that a screen's code uses of the interface toolkit.

#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Interface.h"
#include "engine/widgets/controls/InputField.h"
#include "engine/widgets/controls/Joystick.h"
#include "engine/widgets/controls/PageView.h"
#include "engine/widgets/controls/Slider.h"
#include "engine/widgets/controls/Toggle.h"
#include "engine/widgets/images/CameraImage.h"
#include "engine/widgets/images/Image.h"
#include "engine/widgets/images/ImageEffects.h"
#include "engine/widgets/layout/GridLayout.h"
#include "engine/widgets/layout/LineLayout.h"
#include "engine/widgets/text/Text.h"
