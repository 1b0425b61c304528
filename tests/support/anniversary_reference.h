// The Hebrew birthday and the yahrzeit as Reingold and Dershowitz publish them
// ("Calendrical Calculations", hebrew-birthday and yahrzeit), written over the plain
// reference calendar with fixed day numbers, for tests only. It shares no code with the
// engine.
#pragma once

namespace tavlenor::reference
{

// Dates in the Nisan-based months of hebrew_reference.h (12 Adar of a common year, 13 and
// 14 Adar I and II); the results are fixed day numbers.
long HebrewBirthdayFixed(long birthYear, int birthMonth, int birthDay, long year);
long YahrzeitFixed(long deathYear, int deathMonth, int deathDay, long year);

} // namespace tavlenor::reference
