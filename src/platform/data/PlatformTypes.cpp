/*
 * Enters component classes in the Registry it is given, each under a string name, through one
 * function that is a plain run of add calls. The class is the template argument and the name is
 * written separately beside it, so renaming a class leaves its registered name as it was. No state
 * is kept here: the whole effect is on the registry passed in.
 */
#include "platform/data/PlatformTypes.h"

#include "platform/anim/AnimState.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Sprite.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraFollow.h"
#include "platform/data/Registry.h"
#include "platform/input/Demo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RadialPush.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StartBinding.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchControl.h"
#include "platform/ui/TriggerBinding.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTween.h"

namespace rs {

// In each call the string equals the class name. A new component class needs both its header above
// and a line here; the include alone registers nothing.
void registerPlatformTypes(Registry& r) {
    r.add<AudioSource>("AudioSource");
    r.add<Animator>("Animator");
    r.add<AnimState>("AnimState");
    r.add<Sprite>("Sprite");
    r.add<CameraFollow>("CameraFollow");
    r.add<Camera>("Camera");
    r.add<ParticleEmitter>("ParticleEmitter");
    r.add<TouchControl>("TouchControl");
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<Button>("Button");
    r.add<RigidBody>("RigidBody");
    r.add<CircleCollider>("CircleCollider");
    r.add<BoxCollider>("BoxCollider");
    r.add<PolygonCollider>("PolygonCollider");
    r.add<EdgeCollider>("EdgeCollider");
    r.add<HingeJoint>("HingeJoint");
    r.add<RadialPush>("RadialPush");
    r.add<Canvas>("Canvas");
    r.add<UiRect>("UiRect");
    r.add<ScrollView>("ScrollView");
    r.add<UiTween>("UiTween");
    r.add<TriggerBinding>("TriggerBinding");
    r.add<StartBinding>("StartBinding");
    r.add<DemoScene>("DemoScene");
}

}  // namespace rs
