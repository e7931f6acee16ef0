#!/usr/bin/awk -f
# The keys of a whole card for qzm, one answer a line: four races of 15 horses, every horse passed on
# by the form questions and rated on two past races: first the worked examples and the band edges,
# then past races at every rated distance with times in fifths and lengths in quarters drawn at
# random (a fixed seed), two refused distances among them. Each race is saved as raceN.qzm.
#   tests/cross/scripted_card.awk > answers
function answer(text) { printf "%s\r\n", text }
function key() { printf " " }
function typedTime(from, to) { return sprintf("%d.%d", from + int(rand() * (to - from + 1)), int(rand() * 5)) }
function typedLengths() { return sprintf("%g", int(rand() * 57) / 4 - 2) }
function pastRace(code, atFour, second, behindAtFour, behindAtSecondCall) {
  answer(code); answer(atFour); answer(second); answer(behindAtFour); answer(behindAtSecondCall)
}
function randomPastRace(  code) {
  code = 2 + int(rand() * 10)
  pastRace(code, typedTime(44, 50), typedTime(secondFrom[code], secondFrom[code] + 5), typedLengths(), typedLengths())
}
BEGIN {
  srand(16)
  split("57 63 69 75 82 70 70 71 71 94", secondFrom)  # around the usual second times of codes 2 to 11
  for (code = 11; code >= 2; code--) secondFrom[code] = secondFrom[code - 1]
  examples = split("4 46.0 70.1 2 1.5|2 46.0 58.1 0 0|3 45.4 63.2 1 0|4 45.2 69.2 3 5.5|" \
                   "4 45.2 69.2 10 10|4 45.2 69.2 12 9|4 45.2 69.2 12 6|10 47.1 72.1 4.5 2|" \
                   "11 47.0 96.4 0 0|11 48.0 93.0 0 0|4 50.0 80.0 0 0|4 44.0 69.0 0 0|" \
                   "11 44.3 92.0 12 3|11 46.0 94.0 3.75 0|11 45.0 94.0 5.75 0|5 46.1 76.3 1 0.25|" \
                   "6 45.3 90.0 2.5 1|7 47.2 72.3 6 1|8 46.4 71.4 0 2|9 48.3 73.0 1.25 0.5", example, "|")
  split("4 6 7 9", today)
  key(); answer("Saratoga"); answer("Aug. 1")
  races = 4; done = 0
  for (race = 1; race <= races; race++) {
    answer(race); answer(today[race])
    for (horse = 1; horse <= 15; horse++) {
      answer("Horse " race "-" horse); answer("n"); answer("n")
      if (race == 2 && horse == 1) { answer(1); answer(12) }  # refused: each costs a pass
      for (rated = 1; rated <= 2; rated++) {
        if (done < examples) {
          split(example[++done], typed, " ")
          pastRace(typed[1], typed[2], typed[3], typed[4], typed[5])
        } else {
          randomPastRace()
        }
        answer(rated < 2 ? "y" : "n")
      }
      if (today[race] <= 7) {  # early speed: high, medium or none
        speed = int(rand() * 3)
        if (speed == 0) answer("y"); else { answer("n"); answer(speed == 1 ? "y" : "n") }
      }
      key()
      answer(horse < 15 ? "y" : "n")
    }
    answer("n")  # no hard copy
    answer("y"); answer("race" race)
    answer(race < races ? "y" : "n")
  }
}
