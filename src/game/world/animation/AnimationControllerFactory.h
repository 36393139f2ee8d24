#pragma once

namespace engine {
class GameObject;
}

namespace game {

class AbstractAnimationController;

/// Attaches the animation controller that fits an object.
namespace AnimationControllerFactory {

/// The object's controller when it has one (unless `force`); otherwise a new one on
/// `obj`, chosen by the components of `targetObject` (when given) or of `obj`.
AbstractAnimationController* CreateAnimationController(engine::GameObject& obj, bool force = false,
                                                       engine::GameObject* targetObject = nullptr);
/// Looks only at `objForSearch` itself: an animator, else a world skeleton, else an
/// interface skeleton, else nothing (the sprite fallback). Attaches to `objForAdd`.
AbstractAnimationController* InitController(engine::GameObject& objForSearch, engine::GameObject& objForAdd);

} // namespace AnimationControllerFactory

} // namespace game
