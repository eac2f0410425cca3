#pragma once
// Every entity record of the game, for code that uses many of them.
#include "game/entities/components/AnimatorWeights.h"
#include "game/entities/components/CameraRecords.h"
#include "game/entities/components/CharacterRecords.h"
#include "game/entities/components/DragHandlerRecords.h"
#include "game/entities/components/HudRecords.h"
#include "game/entities/components/JoystickComponent.h"
#include "game/entities/components/KnockbackState.h"
#include "game/entities/components/PuppetComponent.h"
#include "game/entities/components/RandomAnimatorProperties.h"
#include "game/entities/components/SceneRecords.h"
#include "game/entities/components/Swerve.h"
#include "game/entities/components/Tags.h"
