/*
 * Loads a solution file and rewords its two kinds of failure, stream errors with their reason
 * added, as user errors; other exceptions pass through.
 */
#include "SolutionFileReading.h"

#include "UserError.h"

#include "engine/search/QuiloPacker.h"
#include "model/FileErrors.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

SolutionFile OpenSolutionFile(const std::string& path)
{
    try {
        return LoadSolutionFile(path);
    } catch (const StreamError& error) {
        throw UserError(TextWithReason(error));
    } catch (const SolutionFileError& error) {
        throw UserError(error.what());
    }
}
