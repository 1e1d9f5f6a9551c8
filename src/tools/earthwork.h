#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tarvo {

// The earthwork calculator's arithmetic: the volume of a foundation pit with
// sloped sides and the slope coefficient suggested for a depth, soil class and
// excavation method. Pure functions; the dialog only reads its fields and
// shows what these return.
//
// Lengths are metres. Field texts are read with numberOrZero(): an empty or
// non-numeric text counts as 0.
namespace earthwork {

// Indexes of the soil-class and method drop-down lists; -1 is "no choice".
enum SoilClass { NoSoilClass = -1, SoilClass12 = 0, SoilClass3 = 1, SoilClass4 = 2 };
enum Method { NoMethod = -1, Manual = 0, MachineOnTop = 1, MachineInPit = 2 };

// The coefficient text for all four slope fields, or nullopt when the fields
// keep what they hold. Up to 1.2 m every class gives "0.00"; each deeper band
// (to 1.5 m, to 2 m, beyond) has one soil class that sets a value, per method.
std::optional<QString> suggestedSlope(long double depth, int soilClass, int method);

// B, L: pit width and length; C: working-face width; K: slope coefficient;
// H: depth. V = (B + KH + 2C)(L + KH + 2C)H + K²H³/3.
long double rectangularVolume(long double b, long double l, long double c, long double k,
                              long double h);
// R: bottom radius. V = πH/3 [(R+C)² + (R+C)(R+C+KH) + (R+C+KH)²], with π at
// extended precision.
long double circularVolume(long double r, long double c, long double k, long double h);

enum class PitShape { Rectangular, Circular };

struct PitInput
{
    PitShape shape = PitShape::Rectangular;
    long double width = 0;    // C
    long double depth = 0;    // H
    long double wetDepth = 0; // Hs
    long double length = 0;   // L
    long double breadth = 0;  // B
    long double radius = 0;   // R
    long double slope = 0;    // K
};

// The three result texts, each "0.00000". The dry volume is the difference
// of the two texts as shown, so the three always agree on screen.
struct PitVolumes
{
    QString total;
    QString wet;
    QString dry;
};

// nullopt when the inputs are so large that a volume is not a finite number.
std::optional<PitVolumes> computeVolumes(const PitInput &input);

} // namespace earthwork
} // namespace tarvo
