#pragma once

// How Rigidbody::AddForce and AddTorque read their argument, as Unity's ForceMode: a force or an
// acceleration acts over the next step, an impulse or a velocity change at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
