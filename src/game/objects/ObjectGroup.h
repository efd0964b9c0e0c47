#pragma once
// A game object that frames its members in list order and owns them. A member leaves by setting
// its dead flag: it is deleted as soon as the walk moves past it, so a member may kill itself or
// any other member, and add new ones, while it is framed.
#include "game/objects/GameObject.h"

class ObjectGroup : public GameObject {
public:
    ObjectGroup() = default;
    ~ObjectGroup() override = default;
    void frame() override;
};
