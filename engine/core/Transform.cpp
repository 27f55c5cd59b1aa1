#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Transform::MarkWorldDirty() {
    ++changeStamp;
    // A dirty node's subtree is always dirty, so the walk stops at the first dirty child.
    if (worldDirty) return;
    worldDirty = true;
    for (Transform* child : children)
        if (!child->worldDirty)
            child->MarkWorldDirty();
        else
            ++child->changeStamp;
}

void Transform::UpdateWorld() const {
    if (!worldDirty) return;
    // Most nodes of a scene only move their children: no turn, no scale. Their world matrix is the
    // parent's, moved to where the local position lands.
    if (parentTransform && localRot == Quaternion::Identity() && localScl == Vector3::One()) {
        const Matrix4x4& parent = parentTransform->localToWorldMatrix();
        worldMatrix = parent;
        const Vector3 at = parent.MultiplyPoint3x4(localPos);
        worldMatrix.m[12] = at.x, worldMatrix.m[13] = at.y, worldMatrix.m[14] = at.z;
        worldRot = parentTransform->rotation();
        worldDirty = false;
        return;
    }
    Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
    if (parentTransform) {
        worldMatrix = Matrix4x4::MultiplyAffine(parentTransform->localToWorldMatrix(), local);
        worldRot = parentTransform->rotation() * localRot;
    } else {
        worldMatrix = local;
        worldRot = localRot;
    }
    worldDirty = false;
}

void Transform::SetLocalPosition(const Vector3& value) {
    localPos = value;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    localRot = value;
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& value) {
    localScl = value;
    MarkWorldDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldMatrix.GetPosition();
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRot;
}

Vector3 Transform::lossyScale() const {
    Vector3 scale = localScl;
    for (Transform* p = parentTransform; p; p = p->parentTransform)
        scale = Vector3::Scale(scale, p->localScl);
    return scale;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Transforms are translation, rotation and scale: the affine inverse is exact and cheaper.
    return localToWorldMatrix().InverseAffine().MultiplyPoint3x4(world);
}

void Transform::SetPosition(const Vector3& value) {
    if (!parentTransform) {
        SetLocalPosition(value);
        return;
    }
    SetLocalPosition(parentTransform->InverseTransformPoint(value));
}

void Transform::SetRotation(const Quaternion& value) {
    if (!parentTransform) {
        SetLocalRotation(value);
        return;
    }
    SetLocalRotation(Quaternion::Inverse(parentTransform->rotation()) * value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 direction = worldTarget - position();
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parentTransform)
        t = t->parentTransform;
    return const_cast<Transform*>(t);
}

void Transform::DetachFromParent() {
    if (!parentTransform) return;
    auto& siblings = parentTransform->children;
    // A tree is taken apart last child first: that one is usually at the back.
    if (!siblings.empty() && siblings.back() == this)
        siblings.pop_back();
    else
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTransform = nullptr;
}

void Transform::AttachFresh(Transform* newParent) {
    // Nothing below it can be an ancestor, nothing of it is cached yet and nothing of it can
    // hear a change of activity: building templates makes thousands of these.
    parentTransform = newParent;
    // A node that gets one child usually gets a few: skip the growth steps of one and two.
    if (newParent->children.empty()) newParent->children.reserve(4);
    newParent->children.push_back(this);
    ++changeStamp;
    gameObject()->activeInHierarchyFlag = newParent->gameObject()->activeInHierarchyFlag;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return true;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Transform", "cannot parent " + gameObject()->name + " under its own descendant");
        return false;
    }
    // The world pose is read only when it is to be kept: building templates reparents thousands
    // of fresh objects with their local pose as given.
    Vector3 worldPosition, worldScale;
    Quaternion worldRotation;
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    DetachFromParent();
    parentTransform = newParent;
    if (newParent) newParent->children.push_back(this);
    if (worldPositionStays) {
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        localScl = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                    safeDiv(worldScale.z, parentScale.z)};
        localRot = newParent ? Quaternion::Inverse(newParent->rotation()) * worldRotation : worldRotation;
        localPos = newParent ? newParent->InverseTransformPoint(worldPosition) : worldPosition;
    }
    MarkWorldDirty();
    gameObject()->RefreshHierarchyActive();
    return true;
}

std::size_t Transform::SiblingCount() const {
    return parentTransform ? parentTransform->children.size() : 1;
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    auto& siblings = parentTransform->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& siblings = parentTransform->children;
    // A tree is taken apart last child first: that one is usually at the back.
    if (!siblings.empty() && siblings.back() == this)
        siblings.pop_back();
    else
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children)
            if (child->gameObject()->name == part) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

} // namespace engine
