/*
 * Supplies the text expected in the viewport, row by row from its top, for the tests to compare
 * with what a session shows. Screens with a question whose answer varies are functions that put
 * the typed answer after it; the others are constants. A screen built up by several questions is
 * made by joining the pieces in the order they are asked. The horse's name is written out in the
 * rows, so it must stay the same as horseName in the session helper.
 */
#pragma once
// The screens of the form analysis for the horse MOONLIT FERRY, as the rows of the viewport; the
// answer typed, where there is one, stands after its question.
#include <string>
#include <vector>

namespace qzm::test {

using Rows = std::vector<std::string>;

inline Rows stakesException(const std::string& answer)
{
    return {
        "",
        "         Horses that haven't raced for more than four weeks cannot",
        "         be safely assumed to be in good form.  However, a stakes",
        "         horse or a high-priced allowance horse may sometimes be",
        "         the exception to this rule.",
        "",
        "         Is MOONLIT FERRY a stakes horse or a high-priced",
        "         allowance horse (y/n)? " + answer,
    };
}

// The empty first row is the blank line below the question before it. Joined under the eight rows
// of stakesException, these four make a screen of 12 rows, within the 15 of the viewport.
inline Rows recentWorkouts(const std::string& answer)
{
    return {
        "",
        "         Has this horse had four recent workouts, reasonably evenly",
        "         spaced, with at least one that was fairly fast (12 seconds",
        "         per furlong or less) among them (y/n)? " + answer,
    };
}

// Takes two answers because both questions stay on view. With turfExperience and turfForm below,
// the screen has 3 + 2 + 3 = 8 rows.
inline Rows surfaces(const std::string& today, const std::string& lastRace)
{
    return {
        "         Is the surface for today's race (1) dirt or (2) turf? " + today,
        "",
        "         Was the surface for this horse's last race (1) dirt or (2) turf? " + lastRace,
    };
}

inline Rows turfExperience(const std::string& answer)
{
    return {
        "",
        "         Has this horse ever run on the turf before (y/n)? " + answer,
    };
}

inline Rows turfForm(const std::string& answer)
{
    return {
        "",
        "         Did this horse show good form (20% wins, or 33% wins + places)",
        "         in those previous turf races (y/n)? " + answer,
    };
}

// Starts without an empty row, as the question comes on a cleared viewport. After n it is the last
// screen of a horse rated U; after y the announcement of the dirt race follows beneath it.
inline Rows dirtRecheck(const std::string& answer)
{
    return {
        "         Did MOONLIT FERRY have a race on dirt within 28 days",
        "         prior to its last turf race (y/n)? " + answer,
    };
}

inline const Rows notQualifiedOnForm = {
    "         It appears that MOONLIT FERRY just isn't qualified on form, and",
    "         therefore should be dismissed from further consideration.",
};

// The y is fixed, since another answer passes the check and this message never appears. Question
// and message share one viewport.
inline const Rows dumped = {
    "         Is MOONLIT FERRY dropping in class from its last race by 40%",
    "         or more (y/n)? y",
    "",
    "         MOONLIT FERRY is dropping too much in class, indicating",
    "         that its trainer is trying to dump it.  Therefore it must",
    "         be considered Not Qualified on form.",
};

// The last screen when the answer is n or N: the two races are then not compared, and the horse
// keeps Q with 0 points.
inline Rows earlierRaceRecency(const std::string& answer)
{
    return {
        "         Was MOONLIT FERRY's second-to-last race within 28 days of its",
        "         last race (y/n)? " + answer,
    };
}

// An empty answer gives the screen as it waits, with a blank at the end of the last row.
inline Rows decliningCheck(const std::string& answer)
{
    return {
        "         Did MOONLIT FERRY turn in a WORSE performance in its last",
        "         race than it did in the race before?  [Note: If the horse",
        "         moved up in class for its last race, a poor showing against",
        "         stronger competition can be excused, and you should answer",
        "         this question 'n'].",
        "",
        "         Specifically, was this horse as far or farther behind the",
        "         leader at the first call of its last race than it was at the",
        "         first call in the race before that, AND did it also finish",
        "         its last race more than one length farther behind than in",
        "         the race before that (y/n)? " + answer,
    };
}

// The question is not among the rows, because the viewport is cleared between the answer and this
// message, unlike in dumped.
inline const Rows decliningHorse = {
    "",
    "         MOONLIT FERRY is a 'Declining Horse', headed downhill, and",
    "         thus is Not Qualified on form.  Therefore it should",
    "         be eliminated from further consideration.",
};

// The note has two blanks after its colon here and one in decliningCheck; the rows are compared as
// text, so the difference has to stay.
inline Rows improvingCheck(const std::string& answer)
{
    return {
        "         Did MOONLIT FERRY turn in a STRONGER performance in its last",
        "         race than it did in the race before?  [Note:  If the horse",
        "         was dropping in class in its last race, then a good showing",
        "         against weaker competition is to be expected.  It should not",
        "         get special credit, and you should answer this question 'n'].",
        "",
        "         Specifically, did it run more than 1 length closer to the",
        "         leader (and within 6 lengths of the leader) at at least three",
        "         consecutive calls in its last race than it did at the",
        "         corresponding calls in the race before that (y/n)? " + answer,
    };
}

// This screen waits for a key, so a path that ends here needs anyKey as its last answer.
inline const Rows bigWin = {
    "",
    "",
    "         That kind of dominant victory is called a 'Big Win', and it",
    "         indicates that the horse is in exceptionally good form.",
    "",
    "",
    "                 Form Points for MOONLIT FERRY =  4",
    "",
    "",
    "                 Press any key when you are ready to continue...",
};

inline const Rows improvingHorse = {
    "         Based upon the notable improvement shown in its last race",
    "         compared to its previous outing, this horse is classified",
    "         as an 'Improving Horse', and given bonus Form Points.",
    "",
    "",
    "                 Form Points for MOONLIT FERRY =  2",
    "",
    "",
    "                 Press any key when you are ready to continue...",
};

}  // namespace qzm::test
