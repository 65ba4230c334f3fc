// The conversion of a number typed by the user into a floating-point value. It is
// strict and the same in every locale: an optional sign, decimal digits with at
// most one '.', and an optional exponent ("e" or "E", an optional sign, digits),
// with blanks allowed around it. Anything else, and a value too large or too
// small for a double, raises ConversionError.
#pragma once

#include <QString>

#include <stdexcept>

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

double StrToFloat(const QString& text);

// "'text' is not a valid floating point value"
QString InvalidFloatMessage(const QString& text);
