#pragma once
// The final moment in "MainFinal": the multiplier row's block template, the cage's panes and
// the sweep that runs across them at the win.
class Scene;

void addFinalMoment(Scene& scene);
