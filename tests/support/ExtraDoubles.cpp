#include "support/Doubles.h"

namespace testing_support {

void installExtraDoubles(app::Services&)
{
}

}  // namespace testing_support
