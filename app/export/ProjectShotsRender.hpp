#pragma once
// The project rendered off screen from set angles for the documents: the 3D view's realistic scene (solids,
// terrain, soft shadows) under a fixed June morning sun at latitude 46, with the sky environment, one list of
// pictures per request at its pixel size, one picture per angle, finished close to a photo.

#include <QImage>
#include <QVector3D>

#include <optional>
#include <vector>

#include "scene/ProjectShots.hpp"

namespace tavrelo {

class EditorStore;

namespace ProjectShots {

struct Angle {
    double yaw = 0;   // degrees; 0 puts the camera on the +z side, 90 on the +x side
    double pitch = 0; // degrees above the horizontal
    double reach = 1; // a factor on the request's framing distance
};

struct Request {
    std::vector<Angle> angles;
    int width = 0;
    int height = 0;
};

// 5.75 for an aspect (width / height) of 0.2 or less, else the larger of 1 and 1.15 / aspect.
double distanceFactor(int width, int height);
// factor × framing size × 1.9.
double framingDistance(int width, int height, double size);
// Where the camera of an angle stands, looking at (0, height / 2, 0) from `distance` × its reach.
QVector3D cameraPosition(const Angle& angle, double distance, double height);

// One list per request, in request order, each with one picture per angle of exactly the request's size; an
// empty list for no request; none for a project without levels or without an OpenGL context.
std::optional<std::vector<std::vector<QImage>>> render(const EditorStore& store, const std::vector<Request>& requests);

} // namespace ProjectShots
} // namespace tavrelo
