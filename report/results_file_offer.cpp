// The results file: the race report saved under a name the user types.
#include "report/results_file_offer.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "console/dialogue.hpp"
#include "console/questions.hpp"
#include "report/results_file.hpp"
#include "report/results_table.hpp"
#include "system/file_identity.hpp"

namespace qzm {

namespace {

// A file the run holds, under this name or another: replacing it would lose the answers or the races.
bool heldByTheRun(const Console& console, const std::string& fileName)
{
    const std::optional<FileIdentity> file = identityOfFile(fileName);
    return file && std::ranges::any_of(console.heldFiles, [&](const HeldFile& held) {
        if (const std::string* name = std::get_if<std::string>(&held)) {
            return identityOfFile(*name) == file;
        }
        return std::get<FileIdentity>(held) == *file;
    });
}

}  // namespace

void offerResultsFile(Console& console, const RaceCard& card)
{
    // A failed save is told and the question asked again, so that another name can be tried.
    for (;;) {
        tabTo(console.screenOut, resultsQuestionColumn);
        if (askYesNo(console, QuestionId::SaveFile, "Do you want to save a file with these results (y/n)", 'N') ==
            YesNoAnswer::No) {
            return;
        }
        tabTo(console.screenOut, resultsQuestionColumn);
        const std::string name =
            askText(console, QuestionId::FileName, "What file name do you want to use (max. 8 characters)? ",
                    QuestionMark::Omitted);
        // The name as the user's system spells it; the contents stay code page 437.
        const std::optional<std::string> fileName =
            inCharset(console.charset, name + std::string(resultsFileExtension));
        const FileError error = !fileName                         ? FileError::BadFileName
                                : heldByTheRun(console, *fileName) ? FileError::AlreadyOpen
                                                                   : saveResultsFile(*fileName, card);
        if (error == FileError::None) {
            return;
        }
        lineOfItsOwn(console, resultsQuestionColumn, {fileErrorMessage(error)});
    }
}

}  // namespace qzm
