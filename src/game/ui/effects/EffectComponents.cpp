/*
 * Links a string name to each effect class, so that template and scene files can ask for a
 * component by text. One function does it, with one call per class and no state of its own. For
 * the motion and layout classes the string is the same text that TypeName() returns, and the two
 * have to stay equal when a class is renamed.
 */
#include "game/ui/effects/EffectComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "foundation/fields/MathFields.h"
#include "game/ui/effects/LayoutHelpers.h"
#include "game/ui/effects/MotionEffects.h"
#include "game/ui/effects/ScreenFitting.h"
#include "game/ui/effects/SpawnEffects.h"
#include "game/ui/effects/TextEffects.h"

namespace game {

void RegisterEffectComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ElementAppearAnim>("ElementAppearAnim");
    ComponentRegistry::Register<IconWiggler>("IconWiggler");
    // A subclass needs an entry of its own. It declares no Describe, so the inherited one from
    // IconWiggler applies and both names take the same fields; only the overridden virtuals make
    // the swing differ.
    ComponentRegistry::Register<SimpleMoveAnimationSelf>("SimpleMoveAnimationSelf");
    ComponentRegistry::Register<IconCircleWiggler>("IconCircleWiggler");
    ComponentRegistry::Register<BlinkScaleTweener>("BlinkScaleTweener");
    ComponentRegistry::Register<MoveRollEffect>("MoveRollEffect");
    ComponentRegistry::Register<SizeRollEffect>("SizeRollEffect");
    ComponentRegistry::Register<SizeRollEffectMask>("SizeRollEffectMask");
    ComponentRegistry::Register<AnimSequenceHelper>("AnimSequenceHelper");
    ComponentRegistry::Register<WarpTextUpdate>("WarpTextUpdate");
    ComponentRegistry::Register<WarpTextUpdate2>("WarpTextUpdate2");
    // The spelling is a key: changing it here alone would leave files that use the present name
    // without a match.
    ComponentRegistry::Register<TextColorEvalute>("TextColorEvalute");
    ComponentRegistry::Register<TextRevealPlayer>("TextRevealPlayer");
    ComponentRegistry::Register<DoubleTitleText>("DoubleTitleText");
    ComponentRegistry::Register<ScaleToFitScreen>("ScaleToFitScreen");
    ComponentRegistry::Register<ScaleToFitScreenAnyCam>("ScaleToFitScreenAnyCam");
    ComponentRegistry::Register<FixedScreenScaler>("FixedScreenScaler");
    ComponentRegistry::Register<OrthographicCamScaler>("OrthographicCamScaler");
    ComponentRegistry::Register<ContentSizeScaler>("ContentSizeScaler");
    ComponentRegistry::Register<RectScalerToFill>("RectScalerToFill");
    ComponentRegistry::Register<RectScalerToFit>("RectScalerToFit");
    ComponentRegistry::Register<RectScalerToFillWithMinZone>("RectScalerToFillWithMinZone");
    ComponentRegistry::Register<TextSmartAnchors>("TextSmartAnchors");
    ComponentRegistry::Register<ImageAnchorsScaler>("ImageAnchorsScaler");
    ComponentRegistry::Register<LayoutElementWithMaxValuesNew>("LayoutElementWithMaxValuesNew");
    ComponentRegistry::Register<AutoFlowLayoutStuffer>("AutoFlowLayoutStuffer");
    ComponentRegistry::Register<RandomTemplateTimedInstantiator>("RandomTemplateTimedInstantiator");
    ComponentRegistry::Register<RotatingInstantiator>("RotatingInstantiator");
    ComponentRegistry::Register<UiMaterialCloner>("UiMaterialCloner");
    ComponentRegistry::Register<LensEffect>("LensEffect");
}

} // namespace game
