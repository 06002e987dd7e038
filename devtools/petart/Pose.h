#pragma once

// One instant of a character's body language. Every rig (animal, human, plant) reads the fields it can show;
// the action timelines only ever write poses, so one timeline serves every character.
enum class Eyes { Open, Happy, Sad, Closed, Wide };
enum class Mouth { Smile, Open, Chew, Frown, Oh, Flat };
enum class Prop { None, Snack, Ball, BoxClosed, BoxOpen, Bindle };
enum class Gait { Stand, Walk, Run };

struct Pose
{
    // whole figure
    double offsetX = 0;   // units, negative = to the left
    double lift = 0;      // units above the ground
    double rot = 0;       // degrees, positive = nose down
    double squashX = 1, squashY = 1;
    double scale = 1;
    double opacity = 1;

    // body
    double breathe = 0;   // 0..1 chest rise
    double bob = 0;       // units, positive = down
    double crouch = 0;    // 0..1 legs bent
    double lie = 0;       // 0..1 lying on the belly / sitting for people
    double curl = 0;      // 0..1 curled up asleep
    Gait gait = Gait::Stand;
    double legPhase = 0;  // radians of the gait cycle
    double stretch = 0;   // 0..1 front stretch (bow) when waking up

    // head and face
    double headTilt = 0;  // degrees, positive = tilts clockwise
    double headTurn = 0;  // -1 looks to its left (our left) .. +1 looks back over its shoulder
    double lookY = 0;     // -1 up .. +1 down
    double eyeOpenNear = 1, eyeOpenFar = 1;
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    double mouthOpen = 0; // 0..1
    double earDroop = 0;  // 0..1
    double earPerk = 0;   // -1..1 twitch
    double blush = 0.35;  // 0..1
    double tear = 0;      // 0..1 a tear running down

    // limbs
    double tailWag = 0;   // degrees
    double pawRaise = 0;  // 0..1 near front paw / arm raised
    double pawWave = 0;   // degrees of the wave
    double pawChin = 0;   // 0..1 paw / hand at the chin (thinking)
    double hold = 0;      // 0..1 both front paws / hands held up in front (holding a prop)

    // props and marks
    Prop prop = Prop::None;
    double propT = 0;     // prop's own animation 0..1 (box lid, snack bitten, ball height)
    double propX = 0, propY = 0; // prop offset in units
    double heart = 0;     // 0..1 hearts rising
    double sparkle = 0;   // 0..1 sparkles
    double question = 0;  // 0..1 question mark shown
    double exclaim = 0;   // 0..1 exclamation mark
    double zzz = 0;       // 0..1 sleep glyphs
    double dots = 0;      // 0..1 thinking dots
    double sweat = 0;     // 0..1 sweat drop
    double time = 0;      // 0..1 position in the action, for small secondary motion
};
