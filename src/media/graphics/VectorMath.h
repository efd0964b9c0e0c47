#pragma once
// Free helpers on three-float vectors: length, squared distance, a strict radius test and
// interpolation along the easing curves the screens and cameras use.
#include "platform/gfx/Vector3.h"

float vectorLength(const Vector3& v);
float distanceSquared(const Vector3& a, const Vector3& b);
// Strictly inside: a point exactly at distance r is outside.
bool isWithinRadius(const Vector3& a, const Vector3& b, float r);
// out = from + (to - from) * f(t), t clamped to 0..1, f chosen by type 0..8; other types leave
// out unchanged.
Vector3& interpolate(Vector3& out, const Vector3& from, const Vector3& to, int type, float t);
