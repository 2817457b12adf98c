// The names that tie the scenes and the behaviours together: objects found by
// name, tags, layers, by-name messages, resources, scene names, preference
// keys and animation clips. Every one is an exact, case-sensitive string that
// the scenes and assets must provide as written here; a behaviour that finds
// or sends one of them takes it from this file, never from a literal of its
// own. Each line says who uses the name and for what.
//
// The strings are views of literals, so `.data()` of any of them is a C
// string where the engine's class registration wants one.
#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace scene {

// ---- objects found or compared by name ------------------------------------------
// A clone of a template named N is named N followed by "(Clone)".
namespace objects {
// The shot button (JoystickCS + Shoot): the ball sends it "Setup"; the hole
// manager destroys it when the hole ends; the keyboard presses it.
inline constexpr std::string_view kShotButton = "Shoot";
// The turning stick (JoystickCS + CamControl): the aim pivot sends it "Setup";
// the hole manager destroys it when the hole ends; the keyboard turns it.
inline constexpr std::string_view kTurningStick = "Camera";
// The ball, cloned from the template "ball": Shoot's target of "Click".
inline constexpr std::string_view kBall = "ball(Clone)";
// The aim pivot, cloned from the template "CamControl": CamControl's target of "SetDeltaMouseX".
inline constexpr std::string_view kAimPivot = "CamControl(Clone)";
// The persistent music player that carries the keeper Utility, cloned from
// the resource "Music": every screen finds it by this name.
inline constexpr std::string_view kMusicPlayer = "Music(Clone)";
// Out-of-course ground, never looked up: the ball and the aim pivot compare
// the name of what they touch or stand above; the course names its ground so.
inline constexpr std::string_view kOutOfCourseGround = "Terrain";
// A green's flag and its pole, built by the course under the cup: the aim
// camera fades them while they stand between it and the ball.
inline constexpr std::string_view kFlag = "Flag";
inline constexpr std::string_view kFlagPole = "Flag Pole";
}  // namespace objects

// ---- tags -----------------------------------------------------------------------
namespace tags {
// The ball: the aim pivot follows it, the skin is put on it, the cup reacts to it alone.
inline constexpr std::string_view kBall = "ball";
// The one camera that looks along the aim: the ball strikes along its forward direction.
inline constexpr std::string_view kAimCamera = "ballCam";
// Out-of-course ground, the same as the name "Terrain": put-backs and the ball's shadow.
inline constexpr std::string_view kOutOfCourseGround = "terrain";
// Teleporter exits: a teleporter picks among all of them; the course tags its exits so.
inline constexpr std::string_view kPortalExit = "portalexit";
// The scorecard keeper (`game`): startgame clones it only when none carries the tag.
inline constexpr std::string_view kScorecardKeeper = "game";
// The scorecard mode's music object: startgame clones it only when none carries the tag.
inline constexpr std::string_view kScorecardMusic = "music";
// The scene's main camera, which carries the follow camera the menus move.
inline constexpr std::string_view kMainCamera = "MainCamera";
}  // namespace tags

// True for out-of-course ground: named "Terrain" or tagged "terrain".
bool isOutOfCourseGround(const engine::GameObject& o);

// ---- layers and layer masks -----------------------------------------------------
// A layer mask is a 32-bit set in which bit n stands for layer n.
namespace layers {
// Playing surfaces and course elements: the default layer, always shadowed.
inline constexpr int kFairway = 0;
// Walls: never receive the ball's shadow.
inline constexpr int kWall = 8;
// Out-of-course ground and water: shadowed only while the aim pivot stands above such ground.
inline constexpr int kOutOfCourseGround = 10;
// The aim pivot's shadow masks: above out-of-course ground, and everywhere else.
inline constexpr int kShadowIgnoresWalls = 1 << kWall;
inline constexpr int kShadowIgnoresWallsAndGround = (1 << kWall) | (1 << kOutOfCourseGround);
static_assert(kShadowIgnoresWalls == 256 && kShadowIgnoresWallsAndGround == 1280);
}  // namespace layers

// ---- by-name messages -------------------------------------------------------------
namespace messages {
// No argument. The ball to "Shoot" and the aim pivot to "Camera", before their
// first frames: Shoot and CamControl take their targets.
inline constexpr std::string_view kSetup = "Setup";
// No argument. Shoot to the ball, once per press: ballControl counts a tap.
inline constexpr std::string_view kClick = "Click";
// Float, -1 to 1. CamControl to the aim pivot, every frame: camPivot's turning input.
inline constexpr std::string_view kSetDeltaMouseX = "SetDeltaMouseX";
// No argument. The hole manager to its own object before its first frame:
// MenuHandler attaches the in-play display.
inline constexpr std::string_view kAddMenuIngame = "AddMenuIngame";
// Int. The hole manager to its own object, at the start and after every shot:
// MenuIngame shows the shots left.
inline constexpr std::string_view kSetShotsLeft = "SetShotsLeft";
// No argument. The hole manager to its own object when the ball asks for its
// skin: BallSkinChanger puts the chosen skin on the ball.
inline constexpr std::string_view kSetBallSkin = "SetBallSkin";
// No argument. The hole manager to its own object when the hole ends: MenuHandler removes the in-play display.
inline constexpr std::string_view kRemoveMenuIngame = "RemoveMenuIngame";
// No argument. The hole manager to its own object, ball in the cup: MenuHandler attaches the cleared screen.
inline constexpr std::string_view kAddMenuCleared = "AddMenuCleared";
// No argument. The hole manager to its own object, shots used up: MenuHandler attaches the game-over screen.
inline constexpr std::string_view kAddMenuGameOver = "AddMenuGameOver";
}  // namespace messages

// ---- resources loaded by name ---------------------------------------------------
namespace resources {
// Object template: the persistent music player with the keeper; the keeper and the screens clone it.
inline constexpr std::string_view kMusicTemplate = "Music";
// GUI skin of every screen, loaded by the menu frame.
inline constexpr std::string_view kScreenSkin = "TP";
// Textures of the menu frame: the button background, the main menu's title, a store badge no screen draws.
inline constexpr std::string_view kButtonPicture = "Button";
inline constexpr std::string_view kLogo = "Logo";
inline constexpr std::string_view kStoreBadge = "ButtonGPlay";
// Texture of the in-play display's reload button.
inline constexpr std::string_view kReloadPicture = "Reload";
// Textures of the level selection (tile, page arrows) and the skin chooser (browse arrows).
inline constexpr std::string_view kLevelTile = "Level";
inline constexpr std::string_view kLeftArrow = "LeftButton";
inline constexpr std::string_view kRightArrow = "RightButton";
// Textures of the sound toggle: sound on, sound off.
inline constexpr std::string_view kSoundOn = "Sound";
inline constexpr std::string_view kSoundOff = "NoSound";
}  // namespace resources

// ---- scenes of the build ----------------------------------------------------------
namespace levels {
// The menus' scene: the main menu buttons and the back key load it; in it the back key quits.
inline constexpr std::string_view kMainMenu = "MainMenu";
// Level n is the scene named this followed by n: the level selection loads it.
inline constexpr std::string_view kNamePrefix = "Level ";
// The number n of a scene named "Level n"; 0 for any other scene (the
// scorecard mode's holes are no levels of the 25-level game).
int levelNumber(std::string_view sceneName);
}  // namespace levels

// ---- build lists ------------------------------------------------------------------
namespace games {
// The 25-level game: the scorecard mode's way back switches to it.
inline constexpr std::string_view kDefault = "default";
// The nine-hole scorecard mode: the main menu's "Classic 9" switches to it.
inline constexpr std::string_view kScorecard = "scorecard";
}  // namespace games

// ---- saved preferences ------------------------------------------------------------
namespace prefs {
// The player's credit balance: the hole manager adds a cleared hole's award, the skin chooser shows it.
inline constexpr std::string_view kCredits = "Credits";
}  // namespace prefs

// ---- animation clips --------------------------------------------------------------
namespace clips {
// Played by selectanimation.
inline constexpr std::string_view kIdle = "idle";
}  // namespace clips

}  // namespace scene
