#include "content/main_final/art_sponge.h"

#include <cmath>
#include <string>

#include "content/main_final/art_parts.h"
#include "content/main_final/art_shaders.h"
#include "content/main_final/colour_marks.h"
#include "painting/interaction_area.h"
#include "painting/roll_deformer.h"
#include "painting/roll_object.h"
#include "platform/core/time.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/deformable.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader.h"
#include "platform/render/tail_animator.h"
#include "platform/render/text_mesh.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"
#include "player/draw_object_deform_controller.h"
#include "player/draw_object_tail_controller.h"
#include "player/player_animator_controller.h"
#include "player/sponge_feedback.h"
#include "util/effects/tobre_particle_color_setter.h"

namespace {

// --- the strip's shader ---------------------------------------------------------------------

// The strip shows its vertex colours only (the old paint), lit from both sides as it curls;
// transparent vertices are the parts with nothing to peel.
constexpr const char* kStripVertex = R"(
out vec3 v_normal;
out vec4 v_color;

void main() {
    v_normal = instanceWorldNormal();
    v_color = a_color;
    gl_Position = instanceClipPosition();
}
)";

constexpr const char* kStripFragment = R"(
in vec3 v_normal;
in vec4 v_color;

uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientColor;

out vec4 fragColor;

void main() {
    if (v_color.a < 0.5) discard;
    vec3 n = normalize(v_normal) * (gl_FrontFacing ? 1.0 : -1.0);
    float diffuse = max(dot(n, -u_lightDirection), 0.0);
    // The underside is the sponge-pressed side: a little darker, so the curl reads.
    float side = gl_FrontFacing ? 1.0 : 0.8;
    fragColor = vec4(v_color.rgb * side * (u_ambientColor + u_lightColor * diffuse), 1.0);
}
)";

constexpr float kStripWidth = 0.86f;
// The cells stretch with the node's z scale: a strip laid 6 units long has cells of 6 / 240 =
// 0.025 units, still fine enough for a smooth curl.
constexpr int kStripCells = 240;
// The strip node sits at the roller's height; the mesh lies just on the tiles' tops.
constexpr float kStripDrop = -0.335f;
constexpr Vec3 kParked{0.0f, -60.0f, 0.0f};

// One unit long, from z = -0.5 to 0.5: the roller's stripes and its node's z scale expect it.
std::shared_ptr<Mesh> stripMesh() {
    std::shared_ptr<Mesh> mesh = MeshBuilder::strip(kStripWidth, 1.0f, kStripCells);
    std::vector<Vec3>& vertices = mesh->verticesForWriting();
    // Centres the strip on its node, so that a change of z scale lengthens it equally at both
    // ends.
    for (Vec3& vertex : vertices) vertex.z -= 0.5f;
    // The vertices have just moved, so the bounds must be taken again or they would describe the
    // old place.
    mesh->recalculateBounds();
    mesh->name = "RollStrip";
    return mesh;
}

// The strip: markers beside the body; body (rigid body, turned per slide) > length node (z
// scale = laid length, the renderer and its Deformable) > the deformer.
Node& rollStrip(Node& parent, int index, const std::shared_ptr<Mesh>& mesh,
                const std::shared_ptr<Material>& material) {
    Node& root = parent.createChild("RollObject" + std::to_string(index));
    auto& strip = root.addComponent<RollObject>();
    // The three markers are siblings of the moving plane, not its children, so moving or turning
    // the plane leaves them where they are.
    strip.startPosition = root.createChild("StartPos");
    strip.endPosition = root.createChild("EndPos");
    strip.outOfScreenPos = root.createChild("OutOfScreenPos");
    Node& plane = root.createChild("RollPlane");
    plane.setPosition(kParked);
    auto& body = plane.addComponent<Rigidbody>();
    // Kinematic, so gravity and collisions do not push the strip; it goes where code puts it.
    body.isKinematic = true;
    auto& box = plane.addComponent<BoxCollider>();
    box.size = Vec3(0.2f, 0.02f, 0.2f);
    Node& length = plane.createChild("LengthAdjust");
    length.setLocalPosition({0.0f, kStripDrop, 0.0f});
    addRenderer(length, mesh, material);
    auto& deformable = length.addComponent<Deformable>();
    auto& deformer = length.createChild("RollDeformer").addComponent<RollDeformer>();
    // The deformer sits on a child node but works on the mesh of the length node, which it reaches
    // through this list.
    deformable.deformers.push_back(deformer);
    strip.rollDeformer = deformer;
    strip.rollPlane = plane;
    strip.rollerTransformAdjustChild = length;
    return root;
}

// --- the sponge's parts ---------------------------------------------------------------------

constexpr float kBodyHeight = 0.5f;
constexpr float kPivotHeight = 0.1f;  // the tiles' top: the body leans back about its foot
constexpr int kTailSegments = 4;
constexpr float kTailCurl = 16.0f;  // degrees per bead

// A short burst that ends by itself: 300 droplets a second for 0.08 seconds gives about 24. The
// node's forward axis is turned upward, so they leave in a wide cone above the floor.
ParticleSystem& paintSplash(Node& parent) {
    Node& node = parent.createChild("Splash");
    node.setLocalPosition({0.0f, 0.1f, 0.0f});
    node.setLocalRotation(math::lookRotation({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& splash = node.addComponent<ParticleSystem>();
    splash.playOnAwake = false;
    splash.loop = false;
    splash.duration = 0.08f;
    splash.emissionRate = 300.0f;
    splash.startLifetime = {0.25f, 0.45f};
    splash.startSpeed = {1.5f, 3.0f};
    splash.startSize = {0.06f, 0.14f};
    splash.gravityModifier = 0.6f;
    splash.shapeAngle = 70.0f;
    splash.shapeRadius = 0.3f;
    return splash;
}

// Droplets thrown up as the sponge reaches the wall, in its paint (set when the scene starts).
ParticleSystem& wallSplash(Node& root) {
    Node& node = root.createChild("WallSplash");
    node.setLocalPosition({0.0f, 0.15f, 0.0f});
    node.setLocalRotation(math::lookRotation({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& splash = node.addComponent<ParticleSystem>();
    splash.playOnAwake = false;
    splash.loop = false;
    // With a zero rate there is no steady stream from playing it, unlike the splash above, which
    // has its own rate and duration.
    splash.emissionRate = 0.0f;
    splash.startLifetime = {0.2f, 0.4f};
    splash.startSpeed = {1.0f, 2.5f};
    splash.startSize = {0.04f, 0.09f};
    splash.gravityModifier = 0.8f;
    splash.shapeAngle = 60.0f;
    splash.shapeRadius = 0.35f;
    node.addComponent<TobreParticleColorSetter>();
    return splash;
}

ParticleSystem& paintTrail(Node& parent) {
    Node& node = parent.createChild("Trail");
    // The caller hangs this on the rig, so the offset turns with the sponge and stays just inside
    // the rear edge of the body, which is 0.4 from its centre.
    node.setLocalPosition({0.0f, 0.12f, -0.35f});
    auto& trail = node.addComponent<ParticleSystem>();
    trail.playOnAwake = false;
    trail.emissionRate = 0.0f;
    trail.startLifetime = {0.2f, 0.3f};
    trail.startSpeed = {0.2f, 0.5f};
    trail.startSize = {0.05f, 0.1f};
    return trail;
}

// A chain of shrinking beads behind the body, each the first child of the one before.
void addTail(Node& body, const SpongeLooks& looks) {
    Node& tail = body.createChild("Tail");
    tail.setLocalPosition({0.0f, 0.12f, -0.4f});
    tail.addComponent<TailAnimator>();
    Node* link = &tail;
    for (int k = 0; k < kTailSegments; ++k) {
        Node& segment = link->createChild("TailSegment" + std::to_string(k));
        // The first bead starts almost at the tail's root; the later ones are 0.11 apart. Position
        // and turn are relative to the previous segment, so the 16 degree turns add up to 64 at
        // the fourth.
        segment.setLocalPosition({0.0f, 0.0f, k == 0 ? -0.02f : -0.11f});
        // Each bead a little higher than the last: the tail curls up and stays above the
        // tiles while the body leans back.
        segment.setLocalRotation(glm::angleAxis(glm::radians(kTailCurl), Vec3(1.0f, 0.0f, 0.0f)));
        // Sizes run 1, 0.84, 0.68, 0.52. The scale goes on the bead and not on the segment,
        // because a segment's scale would pass down the chain and shrink the spacing and all later
        // beads too. An eighth segment would get a negative size.
        const float size = 1.0f - 0.16f * static_cast<float>(k);
        Node& bead = segment.createChild("Bead");
        bead.setLocalScale(Vec3(size));
        addRenderer(bead, looks.tailSegment, looks.scraperHandle);
        link = &segment;
    }
}

// Sliding gets the larger numbers and standing the smaller ones, so the tail swings widely on the
// move (28) and only stirs at rest (5).
void tuneTail(DrawObjectTailController& tail) {
    tail.tail_Amount_moving = 28.0f;
    tail.tail_Slithery_moving = 0.7f;
    tail.tail_AngleLimit_moving = 40.0f;
    tail.tail_Amount_static = 5.0f;
    tail.tail_Slithery_static = 0.3f;
    tail.tail_AngleLimit_static = 20.0f;
}

// A round-cornered badge over the sponge's near right corner, face up to the camera, with the
// moves left on it: "1" on gold while its one move waits, "0" on grey once it is spent.
Node& moveBadge(Node& root, const char* name, const char* moves, const char* plate) {
    static const std::shared_ptr<Mesh> badge =
        MeshBuilder::roundedBox({0.46f, 0.46f, 0.06f}, 0.14f);
    Node& mark = root.createChild(name);
    mark.setLocalPosition({0.3f, kPivotHeight + kBodyHeight + 0.08f, -0.3f});
    mark.setLocalRotation(math::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    addRenderer(mark, badge, litMaterial(plate));
    Node& digit = mark.createChild("Moves");
    digit.setLocalPosition({0.0f, 0.0f, -0.04f});
    auto& text = digit.addComponent<TextMesh>();
    text.text = moves;
    text.fontSize = 0.4f;
    text.color = Color::fromHex("#4A3F55");
    mark.setActive(false);  // SpongeFeedback shows it on a one-move sponge
    return mark;
}

void addMoveMarks(Node& root, DrawObjectController& controller, Node& rig) {
    auto& feedback = root.addComponent<SpongeFeedback>();
    feedback.sponge = controller;
    feedback.body = rig;
    feedback.oneMoveMark = moveBadge(root, "OneMoveMark", "1", "#F6C445");
    feedback.spentMark = moveBadge(root, "SpentMark", "0", "#B9B4BC");
}

}  // namespace

SpongeLooks makeSpongeLooks(std::shared_ptr<Mesh> stampLayer, std::shared_ptr<Material> stamp) {
    SpongeLooks looks;
    looks.body = MeshBuilder::roundedBox({0.8f, kBodyHeight, 0.8f}, 0.16f);
    looks.scraper = MeshBuilder::roundedBox({0.86f, 0.07f, 0.07f}, 0.03f);
    looks.tailSegment = MeshBuilder::roundedBox({0.15f, 0.15f, 0.15f}, 0.07f);
    looks.stampLayer = std::move(stampLayer);
    // Body and blade start with this same material, as does each sponge dressed from these looks,
    // so a colour set on the material itself would show on all of them.
    looks.unpainted = litMaterial("#FBF6EF");
    looks.scraperHandle = litMaterial("#8C7F76");
    looks.stamp = std::move(stamp);
    return looks;
}

void dressSponge(Node& root, DrawObjectController& controller, DrawObject& drawObject,
                 const SpongeLooks& looks) {
    // objectMesh: turned and leaned as a whole; its first child is the deformed body.
    Node& rig = root.createChild("Mesh");
    rig.setLocalPosition({0.0f, kPivotHeight, 0.0f});
    auto& animator = rig.addComponent<PlayerAnimatorController>();
    animator._ani = rig.addComponent<Animator>();
    auto& deform = root.addComponent<DrawObjectDeformController>();
    deform._animation = rig.addComponent<Animation>();
    controller.playerAnimController = animator;
    controller.objectMesh = rig;

    Node& body = rig.createChild("Body");
    body.setLocalPosition({0.0f, kBodyHeight * 0.5f, 0.0f});
    drawObject.mr = addRenderer(body, looks.body, looks.unpainted);
    auto& squash = body.addComponent<SpongeSquash>();
    squash.sponge = controller;
    squash.height = kBodyHeight;
    body.addComponent<Deformable>().deformers.push_back(squash);

    // The stamp's place is set on this mount by DrawObject::init.
    Node& mount = body.createChild("HatMount");
    mount.setLocalPosition({0.0f, 0.26f, 0.14f});
    squash.hatMount = mount;
    squash.hatRestHeight = 0.26f;
    drawObject.patternHatMR =
        addRenderer(mount.createChild("PatternHat"), looks.stampLayer, looks.stamp);

    // On the root, which never turns, so the mark stays on the side toward the screen's top.
    Node& marks = root.createChild("MarkMount");
    marks.setLocalPosition({0.0f, kPivotHeight + kBodyHeight * 0.5f, 0.0f});
    addColourMarks(marks, 0.8f, kBodyHeight);

    // The scraper at the front edge; its blade (slot 0) carries the paint.
    Node& scraper = rig.createChild("Scraper");
    scraper.setLocalPosition({0.0f, 0.04f, 0.43f});
    auto& blade = addRenderer(scraper, looks.scraper, looks.unpainted);
    drawObject.scraperMR = blade;
    addTail(body, looks);
    tuneTail(root.addComponent<DrawObjectTailController>());

    drawObject.trailParticles = paintTrail(rig);
    drawObject.splashParticles = paintSplash(root);
    controller.splashParticles = drawObject.splashParticles;
    controller.splashOnWallParticle = wallSplash(root);
    root.addComponent<InteractionArea>();
    addMoveMarks(root, controller, rig);
}

std::vector<Ref<Node>> addRollStrips(Node& parent, int count) {
    auto mesh = stripMesh();
    auto material = std::make_shared<Material>(kRollStripShader);
    std::vector<Ref<Node>> strips;
    for (int k = 0; k < count; ++k) strips.push_back(rollStrip(parent, k, mesh, material));
    return strips;
}

void addRollStripShader() {
    ShaderSource strip{kRollStripShader, kStripVertex, kStripFragment};
    strip.cull = CullMode::None;
    strip.instanced = true;
    Shaders::add(std::move(strip));
}

// --- SpongeSquash ---------------------------------------------------------------------------

float SpongeSquash::squashNow() {
    const float dt = Time::deltaTime();
    const DrawObjectController* controller = sponge.get();
    const bool moving = controller && controller->moving;
    if (moving != wasMoving_) sinceChange_ = 0.0f;
    wasMoving_ = moving;
    sinceChange_ += dt;
    const float target = moving ? kLean : 0.0f;
    lean_ += (target - lean_) * (1.0f - std::exp(-dt * 18.0f));
    // Settled to well under a pixel: exactly at rest, so a still sponge bends no more.
    constexpr float kAtRest = 1e-4f;
    if (std::fabs(target - lean_) < kAtRest) lean_ = target;
    const float swing = kSquash * std::exp(-sinceChange_ / kSettleTime);
    return swing < kAtRest ? 0.0f : swing * std::cos(kSwingRate * sinceChange_);
}

Bend SpongeSquash::prepare(const Mat4&) {
    const float squash = squashNow();
    const float lean = lean_;
    const float h = height;
    if (Node* mount = hatMount.get()) {
        Vec3 at = mount->localPosition();
        at.y = (hatRestHeight + h * 0.5f) * (1.0f - squash) - h * 0.5f;
        at.z = 0.14f - lean;
        mount->setLocalPosition(at);
    }
    return {[squash, lean, h](Vec3* vertices, Color*, int count) {
                for (int i = 0; i < count; ++i) {
                    Vec3& v = vertices[i];
                    const float up = (v.y + h * 0.5f) / h;  // 0 at the foot, 1 at the top
                    v.x *= 1.0f + 0.5f * squash;
                    v.z = v.z * (1.0f + 0.5f * squash) - lean * up;
                    v.y = (v.y + h * 0.5f) * (1.0f - squash) - h * 0.5f;
                }
            },
            {squash, lean, h}};
}
