#pragma once
// The records without fields. A tag marks what an entity is or which state it is in; the
// one-frame ones (marked below) are requests and events that the end of every "UpdateSystems"
// run removes from every entity.
namespace Lurchway::Components {

struct Start {};                        // one-frame: the character was just registered
struct RemoteSettingsUpdated {};        // one-frame, on an entity of its own: tuning values arrived
struct EnterToIdleState {};             // one-frame: request to enter Idle
struct IdleState {};
struct EnterToWalkState {};             // one-frame: request to enter Walk
struct WalkState {};
struct EnterToRunState {};              // one-frame: request to enter Run
struct RunState {};
struct RespawnEventComponent {};        // one-frame: the player asked to respawn
struct KillEventComponent {};           // one-frame: the player was killed
struct CollidingWithKnockbackObject {}; // one-frame: a knock-back object touched the body
struct FPSCounterTag {};                // the text that shows the frame rate
struct MainCameraTag {};
struct PlayerTag {};                    // the human player's character
struct DrunkardTag {};                  // its animator takes the walk and run speeds
struct CanKnockback {};
struct UIEventsReceiverComponent {};    // a UI entity that receives pointer events

} // namespace Lurchway::Components
