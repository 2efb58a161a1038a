/*
 * Reads the stored group at awake, taking a missing value as A and any text but "A" as B; the
 * setters update memory and store together.
 */
#include "services/ab_test.h"

#include "platform/store/settings.h"
#include "registry/settings_keys.h"

namespace Controllers {

void AB_Test::awake() {
    currType = Settings::getString(Keys::TestType, "A") == "A" ? TypeOfTest::A : TypeOfTest::B;
}

void AB_Test::SetTestToA() {
    currType = TypeOfTest::A;
    Settings::setString(Keys::TestType, "A");
}

void AB_Test::SetTestToB() {
    currType = TypeOfTest::B;
    Settings::setString(Keys::TestType, "B");
}

}  // namespace Controllers
