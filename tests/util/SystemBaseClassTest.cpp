/*
 * Checks how a service's stored values and debug lines behave, through a minimal subclass run
 * inside a started game. Values are set and read back, once across a killed and restarted game.
 */
#include "util/SystemBaseClass.h"

#include <gmock/gmock.h>

#include "save/SaveValue.h"
#include "support/GameTest.h"

namespace {

// The using declarations make the two storage calls public, so that the tests can call them
// directly.
class Service : public SystemBaseClass {
 public:
  Service() : SystemBaseClass("Service") {}

  using SystemBaseClass::getFromDB;
  using SystemBaseClass::setForDB;
};

using SystemBaseClassTest = GameTest;

TEST_F(SystemBaseClassTest, TheDefaultStandsInOnlyForAnAbsentOrNullValue) {
  start();
  Service service;
  EXPECT_EQ(service.getFromDB("key", 7), 7);
  service.setForDB("key", nullptr);
  EXPECT_EQ(service.getFromDB("key", 7), 7);

  for (const SaveValue& value : {SaveValue(0), SaveValue(false), SaveValue("")}) {
    service.setForDB("key", value);
    EXPECT_EQ(service.getFromDB("key", 7), value);
  }
}

TEST_F(SystemBaseClassTest, OnlyAFlushedValueSurvivesACrash) {
  start();
  // Written before the pending value, so that this flush cannot take that one with it. Each
  // temporary Service is gone at once; the value must outlast it.
  Service().setForDB("flushed", "yes", true);
  Service().setForDB("pending", "yes");
  game().kill();

  start();
  EXPECT_EQ(Service().getFromDB("flushed", "no"), "yes");
  EXPECT_EQ(Service().getFromDB("pending", "no"), "no");
}

TEST_F(SystemBaseClassTest, WritesDebugLinesOnlyWhenSwitchedOn) {
  start();
  Service service;
  service.onDeactivate();
  EXPECT_FALSE(game().logged("[Service]"));

  service.setDebugLogEnabled();
  service.onActivate();
  // The tag in brackets is the name given to the constructor.
  EXPECT_EQ(game().log().back(), "[Service] onActivate()");
}

}  // namespace
