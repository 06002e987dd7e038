#include "effects/GeneratedSoundscapes.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "effects/SoundSynth.h"
#include "effects/WavWriter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Desktop::GeneratedSoundscapes {

using namespace SoundSynth;

namespace {

constexpr double kRate = kWavSampleRate;
constexpr double kDt = 1.0 / kRate;
constexpr double kTargetRms = 0.12;
constexpr double kKnee = 0.75;

// A short enveloped noise band (rain drop, fire crackle).
struct Burst
{
    NoiseBurst band;
    double remaining = 0.0;
    double total = 0.0;
    double amplitude = 0.0;

    bool active() const { return remaining > 0.0; }
    void start(double seconds, double amp, double cutoffHz)
    {
        band.start(cutoffHz, kRate);
        remaining = total = seconds;
        amplitude = amp;
    }
    // One sample of the burst shaped by env^power; draws its noise from `rng`.
    double step(NoiseRng& rng, int power, double scale)
    {
        const double env = remaining / total;
        const double n = rng.next();
        remaining -= kDt;
        return band.sample(n) * std::pow(env, power) * amplitude * scale;
    }
};

void rain(std::vector<double>& out)
{
    NoiseRng rng(0x5EED1234);
    OnePole lowA(5200, kRate), lowB(1400, kRate), lowC(420, kRate);
    Drift drift(0.035, kRate);
    Burst drop;
    for (double& sample : out) {
        const double w = rng.next();
        drift.step(rng.next());
        const double intensity = drift.value() * 0.7 + 0.72;
        const double a = lowA.lowPass(w), b = lowB.lowPass(w), c = lowC.lowPass(w);
        double s = ((w - a) * 0.85 + b * 1.5 + c * 1.1) * intensity;
        if (!drop.active() && rng.unit() < intensity * 0.0011) {
            const double seconds = 0.01 + 0.03 * rng.unit();
            const double amp = 0.3 + 0.55 * rng.unit();
            drop.start(seconds, amp, 1500 + 2600 * rng.unit());
        }
        if (drop.active())
            s += drop.step(rng, 2, 3.0);
        sample = s;
    }
}

void waves(std::vector<double>& out)
{
    NoiseRng rng(0x51EED222);
    OnePole lowA(1500, kRate), lowB(260, kRate), lowC(4200, kRate);
    Drift drift(0.05, kRate);
    bool inWave = false;
    double countdown = 1.2, elapsed = 0.0, duration = 1.0, amplitude = 0.0;
    for (double& sample : out) {
        const double w = rng.next();
        double env = 0.0;
        if (!inWave) {
            countdown -= kDt;
            if (countdown <= 0.0) {
                inWave = true;
                elapsed = 0.0;
                duration = 6.0 + 4.5 * rng.unit();
                amplitude = 0.55 + 0.85 * rng.unit();
            }
        }
        if (inWave) {
            elapsed += kDt;
            const double p = elapsed / duration;
            if (p < 1.0) {
                env = p < 0.32 ? std::sin(p / 0.32 * kPi / 2) : std::exp(-2.4 * (p - 0.32) / 0.68);
                env *= amplitude;
            } else {
                inWave = false;
                countdown = 0.8 + 3.5 * rng.unit();
            }
        }
        drift.step(rng.next());
        const double a = lowA.lowPass(w), b = lowB.lowPass(w), c = lowC.lowPass(w);
        sample = ((drift.value() * 0.6 + 0.25) * 0.5 + env * 1.7) * a + (env * 0.25 + 0.45) * b
                 + (w - c) * env * env * 0.35;
    }
}

void fire(std::vector<double>& out)
{
    NoiseRng rng(0x0F129ABC);
    OnePole lowA(900, kRate), lowB(160, kRate);
    Drift drift(0.08, kRate);
    double brown = 0.0;
    Burst crackle;
    double seriesLeft = 0.0, gap = 0.0;
    for (double& sample : out) {
        const double w = rng.next();
        const double r = rng.next();
        brown = brown * 0.995 + w * 0.02;
        drift.step(r);
        const double a = lowA.lowPass(w), b = lowB.lowPass(w);
        double s = (drift.value() * 0.9 + 0.55) * brown * 3.2 + b * 1.4 + a * 0.18;
        if (!crackle.active() && rng.unit() < 0.00011) {
            const double seconds = 0.006 + 0.022 * rng.unit();
            const double amp = 0.18 + 0.3 * rng.unit();
            crackle.start(seconds, amp, 500 + 1400 * rng.unit());
        }
        if (seriesLeft <= 0.0 && rng.unit() < 0.0000045) {
            seriesLeft = 0.15 + 0.35 * rng.unit();
            gap = 0.0;
        }
        if (seriesLeft > 0.0) {
            gap -= kDt;
            seriesLeft -= kDt;
            if (gap <= 0.0) {
                gap = 0.012 + 0.055 * rng.unit();
                const double cutoff = 1100 + 3200 * rng.unit();
                const double seconds = 0.003 + 0.01 * rng.unit();
                crackle.start(seconds, 0.05 + 0.12 * rng.unit(), cutoff);
            }
        }
        if (crackle.active())
            s += crackle.step(rng, 3, 6.0);
        sample = s;
    }
}

void forest(std::vector<double>& out)
{
    NoiseRng rng(0xA06A7E29);
    PinkNoise pink;
    OnePole low(700, kRate);
    Drift drift(0.06, kRate);
    constexpr double kChirp = 0.045, kGap = 0.035;
    int chirpsLeft = 0;
    double chirpLeft = 0.0, gap = 0.0, nextCall = 1.802599922195077, pitch = 4200.0, phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double w = rng.next();
        const double bed = low.lowPass(pink.filter(w) * 3);
        drift.step(rng.next());
        double s = (drift.value() * 0.55 + 0.45) * bed * 1.1;
        if (chirpsLeft == 0) {
            nextCall -= kDt;
            if (nextCall <= 0.0) {
                chirpsLeft = 2 + int(std::floor(3 * rng.unit()));
                chirpLeft = kChirp;
                phase = 0.0;
                pitch = 3900 + 900 * rng.unit();
                const bool longPause = rng.unit() < 0.25;
                const double u = rng.unit();
                nextCall = longPause ? 4.0 + 9.0 * u : 1.1 + 2.2 * u;
            }
        }
        if (chirpsLeft > 0) {
            if (chirpLeft > 0.0) {
                const double q = chirpLeft / kChirp;
                phase += 2 * kPi * pitch * kDt;
                s += std::sin((1 - q) * kPi) * std::sin(phase) * (0.55 + 0.45 * std::sin(2 * kPi * 55 * double(i) * kDt))
                     * 0.26;
                chirpLeft -= kDt;
                if (chirpLeft <= 0.0 && --chirpsLeft > 0)
                    gap = kGap;
            } else {
                gap -= kDt;
                if (gap <= 0.0)
                    chirpLeft = kChirp;
            }
        }
        out[i] = s;
    }
}

double softLimit(double x)
{
    if (x > kKnee)
        return kKnee + 0.25 * std::tanh(4 * (x - kKnee));
    if (x < -kKnee)
        return -(kKnee + 0.25 * std::tanh(4 * (-x - kKnee)));
    return x;
}

// Cross-fades the loop's start into what follows its end, then brings it to the target loudness.
void finishLoop(std::vector<double>& samples)
{
    for (int i = 0; i < kSeamSamples; ++i) {
        const double t = double(i) / kSeamSamples;
        samples[i] = samples[i] * t + samples[kLoopSamples + i] * (1 - t);
    }
    double sum = 0.0;
    for (int i = 0; i < kLoopSamples; ++i)
        sum += samples[i] * samples[i];
    const double rms = std::sqrt(sum / kLoopSamples);
    const double gain = rms > 1e-9 ? kTargetRms / rms : 1.0;
    for (int i = 0; i < kLoopSamples; ++i)
        samples[i] = softLimit(samples[i] * gain);
}

} // namespace

bool generate(const QString& name, const QString& path)
{
    using Generator = void (*)(std::vector<double>&);
    static const struct
    {
        const char* name;
        Generator run;
    } generators[] = {{"rain", rain}, {"waves", waves}, {"fire", fire}, {"forest", forest}};
    const auto found = std::find_if(std::begin(generators), std::end(generators),
                                    [&name](const auto& g) { return name == QLatin1String(g.name); });
    if (found == std::end(generators)) {
        logWarning(LogCategory::Ambience, QStringLiteral("unknown generator '%1'").arg(name));
        return false;
    }
    std::vector<double> samples(kBufferSamples, 0.0);
    found->run(samples);
    finishLoop(samples);
    return writeWavSamples(path, samples.data(), kLoopSamples);
}

QString generatedFile(const QString& name)
{
    const QString folder = Core::ConfigManager::instance()->dataDir() + QStringLiteral("/ambience");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral("_v2.wav");
    const QFileInfo info(path);
    if (info.isFile() && info.size() >= kMinUsableBytes)
        return path;
    if (!generate(name, path))
        return {};
    logInfo(LogCategory::Ambience,
            QStringLiteral("generated %1 (%2 KB)").arg(path).arg(QFileInfo(path).size() / 1024));
    return path;
}

} // namespace Desktop::GeneratedSoundscapes
