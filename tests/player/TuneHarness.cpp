/*
 * Measures how the ball handles under settings taken from environment variables and prints one
 * result line. It writes a copy of the assets with its own gravity, builds a flat scene with the
 * chosen mass, drag and friction, and plays that scene in three fresh games: a run to the right, a
 * jump and a push. The figures are not checked against limits; the test fails by itself just when
 * a scene does not load.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include "platform/physics/RigidBody.h"
#include "player/CatControl.h"
#include "support/TestGame.h"
using namespace rs;
static double env(const char* n, double d){ const char* v=getenv(n); return v?atof(v):d; }
// Starts from a fresh copy on each call, so earlier settings do not linger. G is given as a
// positive number and negated: G=20 writes a gravity of [0, -20].
static std::string assets(){
  namespace fs=std::filesystem; std::string dir="/tmp/tune/assets";
  fs::remove_all(dir); fs::copy(RS_SOURCE_DIR "/assets", dir, fs::copy_options::recursive);
  char buf[512]; snprintf(buf,sizeof buf,R"({"layers": ["Default", "Ground", "Player", "Enemy", "Trigger", "UI", "Pickup", "Marker"], "gravity": [0, %f], "fallbackScene": "menusence"})", -env("G",9.81));
  std::ofstream(dir+"/settings.json")<<buf; return dir;
}
static std::string scene(){
  char buf[2048]; snprintf(buf,sizeof buf,R"({"entities": [
  {"id": "ground", "layer": "Ground", "components": [{"type": "EdgeCollider", "friction": %f, "points": [[-100, 0], [100, 0]]}]},
  {"id": "ball", "template": "@ball", "position": [0, 0.5], "overrides": {"#/RigidBody": {"mass": %f, "linearDrag": %f, "angularDrag": %f, "freezeRotation": %s}, "#/CircleCollider": {"friction": %f}}}]})",
  env("GF",0.4), env("M",5), env("D",2), env("AD",4), env("FR",0)?"true":"false", env("BF",1));
  return buf;
}
TEST(Tune, All){
  std::string a=assets();
  double top=0, at1=0, jump=0, push=0, pushfl=0;
  { rs::test::TestGame tg({}, a); std::string err; ASSERT_TRUE(tg.load(scene(),&err))<<err; tg.seconds(0.5,0.02);
    // The key stays down throughout: at1 is the speed after one second of running, top the speed
    // after three.
    auto* rb=tg.get<RigidBody>("ball"); tg->devices().press("<Keyboard>/rightArrow"); tg.seconds(1,0.02); at1=rb->velocity().x; tg.seconds(2,0.02); top=rb->velocity().x; }
  { rs::test::TestGame tg({}, a); std::string err; ASSERT_TRUE(tg.load(scene(),&err)); tg.seconds(0.5,0.02);
    auto* e=tg.byId("ball"); float y0=e->transform().position().y, t=y0; tg->devices().press("<Keyboard>/space");
    // Follows the height for 200 steps of 0.02, four seconds, and keeps the highest point above
    // the resting height y0.
    for(int i=0;i<200;i++){tg.frames(1,0.02); t=std::max(t,e->transform().position().y);} jump=t-y0; }
  { rs::test::TestGame tg({}, a); std::string err; ASSERT_TRUE(tg.load(scene(),&err)); tg.seconds(0.5,0.02);
    auto* e=tg.byId("ball"); auto* rb=e->get<RigidBody>(); auto* cat=e->get<CatControl>(); float x0=e->transform().position().x; rb->addForce({4500,1500});
    // The flight distance is taken at the first ground contact after the ball has been seen in the
    // air, so the steps before lift-off do not count. The total is taken after 250 steps, five
    // seconds.
    bool air=false; for(int i=0;i<250;i++){tg.frames(1,0.02); if(!cat->istouchingground) air=true; else if(air && pushfl==0) pushfl=e->transform().position().x-x0;} push=e->transform().position().x-x0; }
  printf("RESULT top %.2f at1 %.2f (%.0f%%) jump %.2f push flight %.2f total %.2f\n", top, at1, 100*at1/top, jump, pushfl, push);
}
