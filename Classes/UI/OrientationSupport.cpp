/*
 * Maps the orientation codes to affine rotations and back. The fixed rotation for each code is the
 * base: a relative rotation undoes one and adds another, and a view gets one of these two as its
 * transform along with matching bounds. The reverse path reads the angle out of a transform and
 * looks the new code up.
 */
#include "Classes/UI/OrientationSupport.h"

#include "Classes/UI/ShellPlatform.h"

#include <cmath>
#include <cstdio>

int ClampInterfaceOrientation(int orientation)
{
    return orientation < 0 || orientation > 4 ? 1 : orientation;
}

int ControllerInterfaceOrientation(const foundation::ViewController& controller)
{
    return ClampInterfaceOrientation(controller.interfaceOrientation);
}

int OrientationAfterTransform(int orientation, const foundation::AffineTransform& transform)
{
    // Rounding to whole degrees absorbs the error left by sine and cosine. Half a turn can come
    // out of atan2 as 180 or -180, so both are accepted below.
    const int degrees =
        static_cast<int>(std::lround(std::atan2(transform.b, transform.a) * 57.29577951308232));
    if (degrees == 0)
        return orientation;
    // Indexed by orientation - 1: turning 3 by 90 reads kAfter90[2], which is 2.
    static const int kAfter90[] = {3, 4, 2, 1};
    static const int kAfterMinus90[] = {4, 3, 1, 2};
    static const int kAfter180[] = {2, 1, 4, 3};
    const int* table = degrees == 90                       ? kAfter90
                       : degrees == -90                    ? kAfterMinus90
                       : degrees == 180 || degrees == -180 ? kAfter180
                                                           : nullptr;
    if (table == nullptr)
    {
        ReportShellAssertionFailure(
            "rotDeg == 0 || rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180");
        return orientation;
    }
    if (orientation < 1 || orientation > 4)
    {
        std::printf("rotation unhandled: %d\n", degrees);
        return orientation;
    }
    return table[orientation - 1];
}

foundation::AffineTransform RotationTransformForOrientation(int orientation)
{
    switch (orientation)
    {
    case 2:
        return foundation::AffineTransform::Rotation(M_PI);
    case 3:
        return foundation::AffineTransform::Rotation(M_PI_2);
    case 4:
        return foundation::AffineTransform::Rotation(-M_PI_2);
    default:
        return foundation::AffineTransform();
    }
}

foundation::AffineTransform RelativeRotationTransform(int from, int to)
{
    // From 3 to 2 this is -90 and then 180 degrees, a turn of 90.
    return RotationTransformForOrientation(from).Inverted().Concat(RotationTransformForOrientation(to));
}

void ApplyOrientationTransform(const foundation::ViewController& controller, foundation::View& view,
                               int orientation)
{
    const int current = ControllerInterfaceOrientation(controller);
    const foundation::AffineTransform target = GetShellPlatformFlags().osAtLeast80
                                                   ? RelativeRotationTransform(current, orientation)
                                                   : RotationTransformForOrientation(orientation);
    // The size follows the change from the present transform, so repeating a call keeps it. A
    // quarter turn makes 320 x 480 into 480 x 320; fabs drops the sign the rotation brings in.
    const foundation::AffineTransform change = view.transform.Inverted().Concat(target);
    const foundation::Rect bounds = view.GetBounds();
    const double width = std::fabs(bounds.width * change.a + bounds.height * change.c);
    const double height = std::fabs(bounds.width * change.b + bounds.height * change.d);
    view.transform = target;
    view.SetBounds({0, 0, static_cast<float>(std::lround(width)), static_cast<float>(std::lround(height))});
}
