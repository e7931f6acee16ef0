#pragma once
// A user who answers whatever the dialogue asks, reading the screen at every wait: mostly answers
// that mean something to the question, some junk, editing keys, now and then a key during a pause
// or a key wait (Ctrl+C among them: the key of a key wait; kept by a pause, it breaks the next
// answer), and in some sessions a Ctrl+C that breaks an answer. It notes what it typed (the answers
// are read back by the console's own readers) and what the screens showed, so that the hard copies and the results files can be checked against
// it, and it notes every broken rule it sees on the way.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "screen/screen.hpp"
#include "testing/frame_watch.hpp"
#include "testing/headless.hpp"

namespace qzm::sessions {

struct HorseSeen {
    std::string name;         // in capitals, as the dialogue stores it
    std::vector<int> passes;  // the points shown for each pass; 0 for a refused distance
    bool notQualified = false;
    int earlySpeedPoints = 0;  // as shown; none shown is 0
    int formPoints = 0;        // as shown; none shown is 0
    int passesWanted = 1;
};

struct RaceSeen {
    std::string track;
    std::string date;
    std::int16_t raceNumber = 0;
    std::vector<HorseSeen> horses;
    int horsesWanted = 1;
};

class RandomUser {
public:
    RandomUser(HeadlessBackend& keys, std::uint32_t seed);

    // Scripts the first look at the screen; every look scripts the keys and the next look.
    void begin();

    const std::vector<std::string>& problems() const { return problems_; }
    const std::vector<RaceSeen>& hardCopiesAskedFor() const { return hardCopies_; }
    // By file name, the race of the last save under it; names that cannot be saved are left out.
    const std::map<std::string, RaceSeen>& filesSaved() const { return saves_; }
    bool declinedAnotherRace() const { return declinedAnotherRace_; }
    // Whether a Ctrl+C of the user broke an answer, typed at it or kept for it by a pause: the only
    // way a run breaks.
    bool brokeAnAnswer() const { return broken_; }
    int questionsAnswered() const { return questionsAnswered_; }
    int answersTypedAhead() const { return answersTypedAhead_; }
    bool frameSeen() const { return frame_.frameSeen(); }
    // Whether the dialogue refused a 16th horse, or a 16th pass for a horse.
    bool horseLimitSeen() const { return horseLimitSeen_; }
    bool passLimitSeen() const { return passLimitSeen_; }

private:
    enum class Asked {
        Track, Date, RaceNumber, TodayDistance, HorseName, Surface, PastDistance, FourFurlongTime,
        SecondTime, Lengths, AnotherPass, AnotherHorse, HardCopy, SaveFile, FileName, AnotherRace,
        FormOrSpeed, Unknown,
    };
    struct Typing {
        std::string markup;  // the keys
        std::string line;    // the answer they leave, as the line editor gives it
    };

    void look(const Screen& screen);
    void lookAfterIdle(const Screen& screen, long long idleAt);
    void checkFrame(const Screen& screen);
    void observe(const Screen& screen);
    void answer(const Screen& screen);
    void atKeyWaitOrPause(const Screen& screen);
    bool showsKeyWait(const Screen& screen) const;
    void checkKeptCtrlC(const Screen& screen);
    void checkBreak(const Screen& screen);
    void send(const std::string& markup);
    void problem(std::string what);

    Asked askedOn(const Screen& screen) const;
    std::string meaningfulAnswer(Asked asked);
    std::string junk(std::size_t maxLength);
    Typing typed(const std::string& line);
    void note(Asked asked, const std::string& line);
    std::string typedAhead(Asked asked, const std::string& line);

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <typename T>
    const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(uniform(0, static_cast<int>(items.size()) - 1))];
    }

    HeadlessBackend& keys_;
    std::mt19937 random_;
    int questionBudget_;
    int breakAtQuestion_;  // -1: no Ctrl+C while answering
    int questionsAnswered_ = 0;
    int answersTypedAhead_ = 0;
    Asked lastAsked_ = Asked::Unknown;
    bool pendingKeys_ = false;  // keys sent at a wait that may have been a pause: typed ahead
    bool ctrlCKept_ = false;  // a Ctrl+C sent at a pause, for the next answer
    bool broken_ = false;
    std::string typedBeforeBreak_;
    bool declinedAnotherRace_ = false;

    bool horseLimitSeen_ = false;
    bool passLimitSeen_ = false;
    test::FrameWatch frame_;

    std::string track_;
    std::string date_;
    RaceSeen race_;
    std::vector<RaceSeen> hardCopies_;
    std::map<std::string, RaceSeen> saves_;
    std::vector<std::string> problems_;
};

}  // namespace qzm::sessions
