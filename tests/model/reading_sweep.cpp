#include "reading_sweep.h"

#include <limits>
#include <sstream>

#include "exact_reading.h"
#include "octane_reading.h"
#include "run_time_error.h"

namespace {

ExactReading::Error errorOf(std::int16_t value, std::int16_t maximum, OctaneReading& reading)
{
    try {
        reading = ComputeOctaneReading(value, maximum);
        return ExactReading::Error::None;
    } catch (const FloatingPointError&) {
        return ExactReading::Error::FloatingPoint;
    } catch (const OverflowError&) {
        return ExactReading::Error::Overflow;
    }
}

std::string mismatch(std::int16_t value, std::int16_t maximum, const ExactReading& expected,
    const OctaneReading& reading, const std::string& why)
{
    std::ostringstream text;
    text.precision(17);
    text << value << " / " << maximum << ": " << why << " (expected " << expected.hundredths
         << " hundredths; got ratio " << reading.Ratio << ", octane " << reading.OctaneNumber << ", heptane "
         << reading.HeptaneShare << ")";
    return text.str();
}

} // namespace

std::string sweepMaximum(std::int16_t maximum)
{
    using Limits = std::numeric_limits<std::int16_t>;
    for (int v = Limits::min(); v <= Limits::max(); ++v) {
        const auto value = static_cast<std::int16_t>(v);
        const ExactReading expected = exactReading(value, maximum);
        OctaneReading reading;
        if (errorOf(value, maximum, reading) != expected.error)
            return mismatch(value, maximum, expected, reading, "wrong error");
        if (expected.error != ExactReading::Error::None)
            continue;
        if (const std::string why = nearestDoubleMismatch(reading.Ratio, expected.hundredths); !why.empty())
            return mismatch(value, maximum, expected, reading, "ratio " + why);
        if (reading.OctaneNumber != expected.hundredths || reading.OctaneNumber + reading.HeptaneShare != 100)
            return mismatch(value, maximum, expected, reading, "wrong percentages");
    }
    return {};
}
