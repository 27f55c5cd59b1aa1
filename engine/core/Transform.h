#pragma once
// Position, rotation and scale in a parent hierarchy. World values are cached and recomputed
// only after a change above or at this node, so reading them every frame is cheap.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PoolAllocator.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Destruction;

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPos; }
    Quaternion localRotation() const { return localRot; }
    Vector3 localScale() const { return localScl; }
    Vector3 localEulerAngles() const { return localRot.EulerAngles(); }
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    const Matrix4x4& localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const {
        return localToWorldMatrix().MultiplyPoint3x4(local);
    }
    Vector3 InverseTransformPoint(const Vector3& world) const;

    void Translate(const Vector3& delta) { SetPosition(position() + delta); } // in world space
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRot * Quaternion::Euler(eulerDegrees)); }
    // Turns forward toward the world point, keeping `worldUp` as close to up as it can.
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parentTransform; }
    // Refuses (and logs) a parent that would make a cycle.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t childCount() const { return children.size(); }
    Transform* GetChild(std::size_t index) const { return children[index]; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Direct child by object name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root() const;

    // Grows whenever this transform's world pose may have changed; systems compare it with
    // the value they saw last to skip unchanged objects.
    std::uint32_t ChangeStamp() const { return changeStamp; }

    // Taking a tree apart unlinks nodes without the world-pose and activity work of SetParent.
    class DestructionAccess {
        friend class Destruction;
        static void DetachFromParent(Transform& node) { node.DetachFromParent(); }
    };

private:
    friend class GameObject;
    void MarkWorldDirty();
    void UpdateWorld() const;
    std::size_t SiblingCount() const;
    void DetachFromParent();
    // Parents a transform made this instant: no children, no behaviours, pose as given.
    void AttachFresh(Transform* newParent);

    Vector3 localPos;
    Quaternion localRot;
    Vector3 localScl{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*, PoolAllocator<Transform*>> children;

    mutable Matrix4x4 worldMatrix;
    mutable Quaternion worldRot;
    mutable bool worldDirty = true;
    std::uint32_t changeStamp = 0;
};

} // namespace engine
