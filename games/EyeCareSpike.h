#pragma once

// Whether the eye-care self-test switch is set: while it is, the games and the vision test store no
// best and pay no points, and their pictures go to files instead of dialogs. Tested once per run.
bool isEyeCareSpike();
