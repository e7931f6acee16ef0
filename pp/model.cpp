#include "pp/model.hpp"

namespace qzm::pp {

std::string_view surfaceCode(Surface surface)
{
    switch (surface) {
    case Surface::Dirt: return "D";
    case Surface::InnerDirt: return "d";
    case Surface::Turf: return "T";
    case Surface::InnerTurf: return "t";
    case Surface::Steeplechase: return "s";
    case Surface::Hunt: return "h";
    case Surface::Other: return "";
    }
    return "";
}

std::string_view raceTypeCodeOf(RaceType type)
{
    switch (type) {
    case RaceType::Grade1: return "G1";
    case RaceType::Grade2: return "G2";
    case RaceType::Grade3: return "G3";
    case RaceType::NongradedStakes: return "N";
    case RaceType::Allowance: return "A";
    case RaceType::StarterAllowance: return "R";
    case RaceType::StarterHandicap: return "T";
    case RaceType::Claiming: return "C";
    case RaceType::OptionalClaiming: return "CO";
    case RaceType::MaidenSpecialWeight: return "S";
    case RaceType::MaidenClaiming: return "M";
    case RaceType::AllowanceOptionalClaiming: return "AO";
    case RaceType::MaidenOptionalClaiming: return "MO";
    case RaceType::OptionalClaimingStakes: return "NO";
    case RaceType::Other: return "";
    }
    return "";
}

}  // namespace qzm::pp
