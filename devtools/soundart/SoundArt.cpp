// Synthesises the program's built-in sounds: the reminder chime (44,100 Hz) and the 26 sound cues of the
// fireworks, the rhythm game and the bubble game (22,050 Hz), all mono 16-bit PCM.
//   mossbell-soundart RESOURCES_DIR
// Deterministic: every noise comes from a seeded generator, so a second run writes the same bytes.
#include "effects/SoundSynth.h"
#include "effects/WavWriter.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Desktop::SoundSynth;

namespace {

constexpr double kCueRate = Desktop::kWavSampleRate;
constexpr double kChimeRate = 44100.0;
constexpr int kChimeSamples = 31752; // 0.72 s

using Samples = std::vector<double>;

// Fills `seconds` of sound, one sample at a time from its time in seconds.
Samples render(double seconds, double rate, const std::function<double(double)>& at)
{
    Samples out(size_t(std::lround(seconds * rate)));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = at(double(i) / rate);
    return out;
}

// A short rise at the start and a fade at the end, so no cue starts or stops with a click.
void shapeEdges(Samples& s, double rate, double attack, double release)
{
    const size_t a = size_t(attack * rate), r = size_t(release * rate);
    for (size_t i = 0; i < a && i < s.size(); ++i)
        s[i] *= double(i) / double(a);
    for (size_t i = 0; i < r && i < s.size(); ++i)
        s[s.size() - 1 - i] *= double(i) / double(r);
}

void normalise(Samples& s, double peak)
{
    double top = 0.0;
    for (double v : s)
        top = std::max(top, std::abs(v));
    if (top > 0.0)
        for (double& v : s)
            v *= peak / top;
}

// A tone that rises from `fromHz` towards `toHz`, its phase carried from sample to sample.
class Glide
{
public:
    explicit Glide(double rate) : m_rate(rate) {}
    double step(double hz)
    {
        m_phase += 2 * kPi * hz / m_rate;
        return std::sin(m_phase);
    }

private:
    double m_rate;
    double m_phase = 0.0;
};

Samples chime()
{
    // A falling two-note chime: about 1,047 Hz, then about 784 Hz from 0.18 s, each with a faint octave.
    constexpr double high = 1046.5, low = 783.99, second = 0.18;
    Samples s(kChimeSamples);
    for (int i = 0; i < kChimeSamples; ++i) {
        const double t = i / kChimeRate;
        double v = std::exp(-t / 0.07) * (std::sin(2 * kPi * high * t) + 0.2 * std::sin(4 * kPi * high * t) * std::exp(-t / 0.03));
        if (t >= second) {
            const double u = t - second;
            v += 0.9 * std::min(1.0, u / 0.004) * std::exp(-u / 0.16)
                 * (std::sin(2 * kPi * low * u) + 0.2 * std::sin(4 * kPi * low * u) * std::exp(-u / 0.05));
        }
        s[size_t(i)] = v;
    }
    shapeEdges(s, kChimeRate, 0.004, 0.01);
    normalise(s, 0.7);
    return s;
}

Samples boom()
{
    NoiseRng rng(0xB0A40001);
    OnePole body(180, kCueRate), crack(2500, kCueRate);
    Glide thump(kCueRate);
    Samples s = render(1.6, kCueRate, [&](double t) {
        const double n = rng.next();
        const double rumble = body.lowPass(n) * 3.0 * std::exp(-t / 0.35);
        const double tone = thump.step(40 + 70 * std::exp(-t / 0.15)) * std::exp(-t / 0.4);
        const double snap = crack.highPass(n) * std::exp(-t / 0.02) * 0.5;
        return rumble + tone + snap;
    });
    shapeEdges(s, kCueRate, 0.003, 0.1);
    normalise(s, 0.9);
    return s;
}

Samples whistle()
{
    constexpr double length = 1.2;
    NoiseRng rng(0x3415713E);
    OnePole hiss(2000, kCueRate);
    Glide tone(kCueRate);
    Samples s = render(length, kCueRate, [&](double t) {
        const double hz = 1000 + 1400 * std::pow(t / length, 0.8) + 25 * std::sin(2 * kPi * 6 * t);
        return tone.step(hz) + hiss.highPass(rng.next()) * 0.15;
    });
    shapeEdges(s, kCueRate, 0.05, 0.15);
    normalise(s, 0.5);
    return s;
}

// Many tiny sparks: bands of noise of a few milliseconds, thinning out over the cue.
Samples crackle(quint32 seed, double length, double density, double brightness)
{
    NoiseRng rng(seed);
    struct
    {
        NoiseBurst band;
        double left = 0.0, total = 1.0, gain = 0.0;
    } spark;
    Samples s = render(length, kCueRate, [&](double t) {
        if (spark.left <= 0.0 && rng.unit() < density * std::exp(-t / (length * 0.6))) {
            spark.band.start(brightness * (0.5 + rng.unit()), kCueRate);
            spark.left = spark.total = 0.002 + 0.006 * rng.unit();
            spark.gain = 0.4 + 0.6 * rng.unit();
        }
        if (spark.left <= 0.0)
            return 0.0;
        const double env = spark.left / spark.total;
        spark.left -= 1.0 / kCueRate;
        return spark.band.sample(rng.next()) * env * env * spark.gain;
    });
    shapeEdges(s, kCueRate, 0.001, 0.05);
    normalise(s, 0.7);
    return s;
}

Samples pop()
{
    NoiseRng rng(0x0909C0DE);
    OnePole click(3000, kCueRate);
    Glide tone(kCueRate);
    Samples s = render(0.3, kCueRate, [&](double t) {
        const double body = tone.step(90 + 130 * std::exp(-t / 0.03)) * std::exp(-t / 0.05);
        return body + click.highPass(rng.next()) * std::exp(-t / 0.004) * 0.6;
    });
    shapeEdges(s, kCueRate, 0.001, 0.03);
    normalise(s, 0.8);
    return s;
}

// A soft mallet note: the fundamental strongest, three overtones that die away faster.
Samples note(double hz)
{
    Samples s = render(0.9, kCueRate, [hz](double t) {
        static constexpr double weights[] = {1.0, 0.35, 0.12, 0.05};
        double v = 0.0;
        for (int k = 1; k <= 4; ++k)
            v += weights[k - 1] * std::sin(2 * kPi * hz * k * t) * std::exp(-t * k / 0.35);
        return v;
    });
    shapeEdges(s, kCueRate, 0.005, 0.03);
    normalise(s, 0.6);
    return s;
}

// A bubble bursting: a short tone whose pitch rises as it dies, with a tiny click.
Samples bubblePop(double hz, quint32 seed)
{
    NoiseRng rng(seed);
    OnePole click(4000, kCueRate);
    Glide tone(kCueRate);
    Samples s = render(0.16, kCueRate, [&](double t) {
        const double body = tone.step(hz * (1 + 1.5 * t / 0.16)) * std::exp(-t / 0.04);
        return body + click.highPass(rng.next()) * std::exp(-t / 0.002) * 0.3;
    });
    shapeEdges(s, kCueRate, 0.002, 0.02);
    normalise(s, 0.7);
    return s;
}

// A file whose bytes are already right is left alone, so a second run touches nothing (and the
// resources built into the program are not rebuilt).
bool write(const QString& path, const Samples& s, double rate)
{
    const QString fresh = path + QStringLiteral(".new");
    if (!Desktop::writeWavSamples(fresh, s.data(), qint64(s.size()), int(rate))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    QFile made(fresh), old(path);
    if (made.open(QIODevice::ReadOnly) && old.open(QIODevice::ReadOnly) && made.readAll() == old.readAll())
        return QFile::remove(fresh);
    return std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCES_DIR\n", argv[0]);
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    const QString sounds = resources + QStringLiteral("/sounds/");
    bool ok = write(resources + QStringLiteral("/audio/reminder_chime.wav"), chime(), kChimeRate);

    const std::vector<std::pair<const char*, Samples>> cues = {
        {"boom", boom()},
        {"whistle", whistle()},
        {"crackle", crackle(0xC4AC0001, 1.0, 0.004, 3000)},
        {"crackle_b", crackle(0xC4AC0002, 1.2, 0.007, 2200)},
        {"crackle_c", crackle(0xC4AC0003, 0.8, 0.0025, 4500)},
        {"pop", pop()},
    };
    for (const auto& [name, samples] : cues)
        ok = write(sounds + QLatin1String(name) + QStringLiteral(".wav"), samples, kCueRate) && ok;

    // The 15 white keys from C4 to C6 in equal temperament around A4 = 440 Hz.
    static constexpr struct
    {
        char letter;
        int semitonesFromA4;
    } whiteKeys[] = {{'c', -9}, {'d', -7}, {'e', -5}, {'f', -4}, {'g', -2}, {'a', 0}, {'b', 2}};
    for (int octave = 4; octave <= 6; ++octave) {
        for (const auto& key : whiteKeys) {
            if (octave == 6 && key.letter != 'c')
                break;
            const double hz = 440.0 * std::pow(2.0, (key.semitonesFromA4 + 12 * (octave - 4)) / 12.0);
            const QString name = QStringLiteral("note_%1%2.wav").arg(QLatin1Char(key.letter)).arg(octave);
            ok = write(sounds + name, note(hz), kCueRate) && ok;
        }
    }

    static constexpr double popPitches[] = {420, 520, 640, 780, 950};
    for (int i = 0; i < 5; ++i)
        ok = write(sounds + QStringLiteral("pop_%1.wav").arg(i + 1), bubblePop(popPitches[i], 0xB0BB1E00u + quint32(i)),
                   kCueRate)
             && ok;
    return ok ? 0 : 1;
}
