#pragma once

#include <cmath>

#include "platform/display/Geometry.h"

namespace platform {

// The perspective of a subtree that has z and 3D rotations: a field of view
// in degrees (0 < fov < 180) and the centre the view converges on, in the
// coordinates of the object that holds it. The focal length follows from the
// field of view across the stage width: (640 / 2) / tan(fov / 2). The window
// projects with it; headless runs keep the values.
struct ViewProjection {
  double fieldOfView = 55;
  Point projectionCenter{320, 480};

  double focalLength(double stageWidth = 640) const {
    return (stageWidth / 2) / std::tan(fieldOfView * M_PI / 360.0);
  }
};

}  // namespace platform
