#pragma once

// How long a test waits for a state before it calls it missing. A wait ends the moment its state
// comes, so the limit costs a passing test nothing; it only has to be long enough that a state
// which takes milliseconds here still comes in time on a loaded machine (two cores, the
// sanitizers, every test at once), where Qt's own five seconds have run out. Every test source
// gets this header first (tests/CMakeLists.txt), so the QTRY_ forms without a limit of their own
// and TestSupport::waitFor share it; a wait that is meant to be short still names its own limit.

#include <QtTest/qtestcase.h>
#include <QtTest/qtestsystem.h>

namespace TestSupport {

inline constexpr int patience = 60000;

template<typename Predicate>
[[nodiscard]] bool waitFor(Predicate predicate, int timeout = patience)
{
    return QTest::qWaitFor(std::move(predicate), timeout);
}

} // namespace TestSupport

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TestSupport::patience)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, TestSupport::patience)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, TestSupport::patience)
#undef QTRY_COMPARE_EQ
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, TestSupport::patience)
#undef QTRY_COMPARE_NE
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, TestSupport::patience)
#undef QTRY_COMPARE_LT
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, TestSupport::patience)
#undef QTRY_COMPARE_LE
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, TestSupport::patience)
#undef QTRY_COMPARE_GT
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, TestSupport::patience)
#undef QTRY_COMPARE_GE
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, TestSupport::patience)
