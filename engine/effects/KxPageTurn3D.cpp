/*
 * Each update maps every original vertex onto a cone. The apex ay starts at -100 and falls faster
 * once a quarter of the time has passed, while theta shrinks from pi/2 to 0 as sqrt(t) grows.
 */
#include "KxPageTurn3D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

KxRef<KxPageTurn3D> KxPageTurn3D::actionWithSize(kxGridSize gridSize, float duration)
{
    return kxMake<KxPageTurn3D>(gridSize, duration);
}

void KxPageTurn3D::update(float t)
{
    // Example: at t 0.75, tt is 0.5, ay is -100 - 125 = -225, and theta is pi/2 * (1 - 0.866),
    // about 0.21.
    float tt = std::max(0.0f, t - 0.25f);
    float ay = -100 - tt * tt * 500;
    float theta = kxGridPI / 2 - kxGridPI / 2 * sqrtf(t);
    // At t = 1 the cone is flat (sin 0): the smallest positive sine gives its limit, the page
    // rolled over, instead of dividing by zero.
    float sinTheta = std::max(sinf(theta), FLT_EPSILON);
    float cosTheta = cosf(theta);
    for (int i = 0; i <= gridSize_.x; ++i) {
        for (int j = 0; j <= gridSize_.y; ++j) {
            kxVertex3F p = originalVertex({i, j});
            // R is the vertex's distance from the apex (0, ay) in the plane of the sheet.
            float R = sqrtf(p.x * p.x + (p.y - ay) * (p.y - ay));
            float r = R * sinTheta;
            // beta is the vertex's angle around the cone: the flat angle asin(x / R), widened by 1
            // / sinTheta as the cone narrows.
            float beta = asinf(p.x / R) / sinTheta;
            float cosBeta = cosf(beta);
            p.x = double(beta) <= M_PI ? r * sinf(beta) : 0;
            p.y = R + ay - r * (1 - cosBeta) * sinTheta;
            p.z = std::max(0.5f, (r * (1 - cosBeta) * cosTheta) / 7);
            setVertex({i, j}, p);
        }
    }
}

KxRef<KxAction> KxPageTurn3D::copy() const
{
    return actionWithSize(gridSize_, duration_);
}
