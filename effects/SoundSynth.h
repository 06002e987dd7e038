#pragma once

#include <QtGlobal>

#include <cmath>

// The small value types the sound generators are built from. Every generator draws from its own
// seeded NoiseRng, so the same seed always gives the same samples.
namespace Desktop::SoundSynth {

constexpr double kPi = 3.14159265358979323846;

// xorshift32; draws in -1..1.
class NoiseRng
{
public:
    explicit NoiseRng(quint32 seed) : m_x(seed == 0 ? 0x9E3779B9u : seed) {}

    double next()
    {
        m_x ^= m_x << 13;
        m_x ^= m_x >> 17;
        m_x ^= m_x << 5;
        return double(m_x) / 2147483648.0 - 1.0;
    }
    // A draw in 0..1.
    double unit() { return (next() + 1.0) * 0.5; }

private:
    quint32 m_x;
};

// The coefficient of a one-pole filter at `hz` for the given sample rate.
inline double onePoleCoefficient(double hz, double sampleRate)
{
    return 1.0 - std::exp(-2.0 * kPi * hz / sampleRate);
}

class OnePole
{
public:
    OnePole() = default;
    OnePole(double hz, double sampleRate) { setCutoff(hz, sampleRate); }

    void setCutoff(double hz, double sampleRate)
    {
        m_a = onePoleCoefficient(hz, sampleRate);
        m_y = 0.0;
    }
    double lowPass(double x)
    {
        m_y += (x - m_y) * m_a;
        return m_y;
    }
    double highPass(double x) { return x - lowPass(x); }

private:
    double m_a = 0.0;
    double m_y = 0.0;
};

// A level wandering slowly around 0.5 at about `hz`.
class Drift
{
public:
    Drift(double hz, double sampleRate) : m_coefficient(onePoleCoefficient(hz, sampleRate)) {}

    double step(double draw)
    {
        m_v += (draw * 0.5 + 0.5 - m_v) * m_coefficient;
        return m_v;
    }
    double value() const { return m_v; }

private:
    double m_v = 0.5;
    double m_coefficient;
};

// Paul Kellett's refined pink-noise filter.
class PinkNoise
{
public:
    double filter(double w)
    {
        m_b0 = 0.99886 * m_b0 + w * 0.0555179;
        m_b1 = 0.99332 * m_b1 + w * 0.0750759;
        m_b2 = 0.969 * m_b2 + w * 0.153852;
        m_b3 = 0.8665 * m_b3 + w * 0.3104856;
        m_b4 = 0.55 * m_b4 + w * 0.5329522;
        m_b5 = -0.7616 * m_b5 - w * 0.016898;
        const double out = (m_b0 + m_b1 + m_b2 + m_b3 + m_b4 + m_b5 + m_b6 + w * 0.5362) * 0.11;
        m_b6 = w * 0.115926;
        return out;
    }

private:
    double m_b0 = 0, m_b1 = 0, m_b2 = 0, m_b3 = 0, m_b4 = 0, m_b5 = 0, m_b6 = 0;
};

// A band of noise: the difference of two chained low-passes at one cut-off (drops, crackles).
class NoiseBurst
{
public:
    void start(double hz, double sampleRate)
    {
        m_first.setCutoff(hz, sampleRate);
        m_second.setCutoff(hz, sampleRate);
    }
    double sample(double white)
    {
        const double y1 = m_first.lowPass(white);
        const double y2 = m_second.lowPass(y1);
        return y1 - y2;
    }

private:
    OnePole m_first;
    OnePole m_second;
};

} // namespace Desktop::SoundSynth
