#pragma once
// The camera rig of "MainFinal": the play camera under a rig that CameraController centres on
// the level and whose size tables place the play camera along the rig's view.
class Scene;
class Camera;
class CameraController;

struct CameraRig {
    Camera& camera;
    CameraController& controller;
};

CameraRig addCameraRig(Scene& scene);
