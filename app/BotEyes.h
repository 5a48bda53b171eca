#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BotLookup.h"
#include "BotSight.h"
#include "game/ToothIssueDefinition.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

class Camera;
class Sharpening;
class Transform;
struct ToolsConfig;
class Tooth;
class ToolMover;
class GameObject;
class ToolsController;

// What the bot sees of the game, in screen pixels from the bottom left: the buttons it could tap now,
// where the tool aims, and the spots of an issue that are still to treat. It only looks, as a player
// looks at the screen: nothing here changes the game.
class BotEyes {
public:
    // The centre of the named button when a tap there would reach it: shown, interactable, not covered.
    std::optional<Vector2> Tappable(std::string_view name) const;
    // The text of the named label while it is shown; nothing when there is none.
    std::optional<std::string> Reads(std::string_view name) const;
    // The middle of the guide's hole while a step is shown and a tap there reaches the button that ends it.
    std::optional<Vector2> GuideHole() const;
    // Where the aiming circle of the tool in hand appears; nothing while no tool is in hand.
    std::optional<Vector2> AimPoint();
    // The bits of the issue still to treat: plaque fragments still on, cavities still dirty or filling
    // spots still empty, carvable fragments of a misshapen tooth still on (each a little to the side away
    // from the new shape next to it, which the file should spare), fragments of a broken part still on,
    // plates of a grill still to spray; any other issue by the teeth that carry it. Each is where the
    // aiming circle shows when the tool is on it (see AimedAt).
    std::vector<Vector2> WorkSpots(ToothIssueDefinition issue);
    // The same bits as a person sees them: only those in sight on the play area, each where it shows
    // itself; a bit hidden behind the lips or off the screen is not there at all.
    std::vector<Vector2> VisibleWorkSpots(ToothIssueDefinition issue);
    // Where the extractor shows closed on a dead tooth, which it does from the grip until the new tooth is
    // in; nothing while no tooth is gripped.
    std::optional<Vector2> GrippedTooth();
    // No interface target under the point, so a press there lands on the game.
    static bool OnGame(Vector2 screenPoint);
    // Where the aiming circle shows when the tool's tip is at `world`. The tip sweeps a cylinder about the
    // tool's turning point; the side teeth bulge out of it, so seen from the camera's angle the circle
    // that reaches them is not over their own image but over the spot's bearing and height on the cylinder.
    std::optional<Vector2> AimedAt(const Vector3& world);

private:
    // What AimedAt needs of the tool in hand and the camera.
    struct Aiming {
        const Camera* camera = nullptr;
        const Transform* turning = nullptr;
        const ToolsConfig* config = nullptr;
    };
    Aiming Aim();
    static std::optional<Vector2> AimedAt(const Aiming& aiming, const Vector3& world);
    std::vector<Vector3> SpotsInWorld(ToothIssueDefinition issue);
    void AddSharpeningSpots(const GameObject& view, std::vector<Vector3>& spots);
    // Where to aim at each carvable fragment of the shape, in the shape's own space.
    const std::vector<Vector3>& CarvingAims(const Sharpening& sharpening);
    ToolsController* Tools();
    ToolMover* Mover();
    // The teeth in the scene, looked for again only once one of them has gone: a stage's teeth stay until
    // the next stage replaces them all, and walking the whole scene for them every frame cost more than the
    // rest of the bot's look.
    const std::vector<Ref<Tooth>>& Teeth();

    Ref<ToolsController> _tools;
    Ref<GameObject> _moverTool;  // the tool `_mover` was found in
    Ref<ToolMover> _mover;
    std::vector<Ref<Tooth>> _teeth;
    struct ShapeAims {
        Ref<Sharpening> shape;
        int staying = -1;  // pieces of the new shape still on when the aims were worked out
        std::vector<Vector3> aims;
    };
    std::vector<ShapeAims> _carvingAims;
    BotSight _sight;
    // Looking does not change what is seen; the lookup only remembers where things were.
    mutable BotLookup _lookup;
};
