// Prints what the command resolver costs: 10,000 mixed texts through `resolve`, with its two debug
// lines per text going to a log file as they do in the program, and once more without a log file.
// `resolve_bench`: runs on a throw-away profile.
#include "app/BuiltInResources.h"
#include "bench/BenchProfile.h"
#include "command/CommandParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {
constexpr int kTexts = 10000;

const char* const kMixed[] = {
    "打开百度！", "打开 百度网盘", "打开腾讯体育新闻", "我想刷知乎", "打开火星文", "打开计算器", "启动记事本",
    "关闭蓝牙", "关蓝牙", "关闭防火墙", "关闭电脑", "音量调到50%", "音量200", "调大音量", "亮度 80 %",
    "分辨率 1920 x 1080", "分辨率4K", "连接WiFi MyHome", "发图片 D:\\a.png 你好", "怎么煮饺子", "煮饺子 a+b",
    "打开文件夹 D:\\Work", "打开 ~/下载", "  删除文件 ~/a.txt", "调时间12:00", "现在几点", "讲个笑话",
    "你叫什么名字", "今天天气真好啊", "微信 工作", "打开笔记", "帮我查一下明天北京到上海的高铁", "锁屏",
    "Hello there, how are you doing today?", "",
};

double run(Command::CommandParser& parser)
{
    QElapsedTimer clock;
    clock.start();
    int valid = 0;
    for (int i = 0; i < kTexts; ++i)
        valid += parser.resolve(QString::fromUtf8(kMixed[i % std::size(kMixed)])).valid ? 1 : 0;
    const double ms = clock.nsecsElapsed() / 1e6;
    std::printf("  valid %d of %d\n", valid, kTexts);
    return ms;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir profile;
    Bench::useProfile(profile.path());
    QCoreApplication app(argc, argv);
    App::registerBuiltInResources();
    auto* config = Bench::openSettings(profile.path());
    config->addCustomApp(QStringLiteral("微信"), QStringLiteral("D:\\Tools\\wx.exe"));
    config->addCustomApp(QStringLiteral("笔记"), QStringLiteral("D:\\Tools\\notes.exe"));

    Command::CommandParser parser;
    parser.resolve(QStringLiteral("打开百度"));   // loads the site table
    const double logged = run(parser);
    std::printf("resolve x %d, logging to a file: %.1f ms (%.2f us a text)\n", kTexts, logged, logged * 1000 / kTexts);
    // A log folder that cannot be made: each line is dropped at the open, the rest of the cost stays.
    Logger::instance().setDirectory(QStringLiteral("/dev/null/log"));
    const double unlogged = run(parser);
    std::printf("resolve x %d, log file unwritable: %.1f ms (%.2f us a text)\n", kTexts, unlogged,
                unlogged * 1000 / kTexts);
    return 0;
}
