#include "Roster.h"

namespace {

QJsonObject need(const char* id, const QString& label, int initial, double decay, const QString& low,
                 const QString& lowMany)
{
    return QJsonObject{{QStringLiteral("id"), QString::fromLatin1(id)},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("initial"), initial},
                       {QStringLiteral("decay_per_hour"), decay},
                       {QStringLiteral("low_line"), low},
                       {QStringLiteral("low_line_many"), lowMany}};
}

QJsonObject timer(int minMs, int maxMs)
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("timer")},
                       {QStringLiteral("interval_ms"), QJsonArray{minMs, maxMs}}};
}

QJsonObject timeRange(int start, int end)
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("time_range")},
                       {QStringLiteral("start_hour"), start},
                       {QStringLiteral("end_hour"), end}};
}

// Idle habits: how often it blinks, looks around and lies down, and when it sleeps.
QJsonObject habits(int blinkMs, int lookMs, int lieMs, int sleepFrom, int sleepTo)
{
    return QJsonObject{{QStringLiteral("idle_blink"), timer(blinkMs, blinkMs * 2)},
                       {QStringLiteral("idle_lookaround"), timer(lookMs, lookMs * 2)},
                       {QStringLiteral("idle_lie"), timer(lieMs, lieMs * 2)},
                       {QStringLiteral("idle_sleep"), timeRange(sleepFrom, sleepTo)}};
}

QJsonObject blends(int defaultMs)
{
    return QJsonObject{{QStringLiteral("default_ms"), defaultMs},
                       {QStringLiteral("overrides"),
                        QJsonObject{{QStringLiteral("idle_breath->sleep_start"), 400},
                                    {QStringLiteral("sleep_start->scene_wakeup"), 300},
                                    {QStringLiteral("move_run_loop->move_run_jump"), 60},
                                    {QStringLiteral("move_run_jump->move_run_loop"), 60}}}};
}

QJsonObject caps(bool move, bool explore, bool ball, bool speak)
{
    return QJsonObject{{QStringLiteral("move"), move},
                       {QStringLiteral("explore"), explore},
                       {QStringLiteral("play_ball"), ball},
                       {QStringLiteral("speak"), speak}};
}

// The three needs every animal and person has, named and voiced by the character.
QJsonArray creatureNeeds(double satietyDecay, double energyDecay, double moodDecay, const QString& hungry,
                         const QString& hungryMany, const QString& tired, const QString& tiredMany,
                         const QString& bored, const QString& boredMany)
{
    return QJsonArray{need("satiety", QStringLiteral("饱食"), 80, satietyDecay, hungry, hungryMany),
                      need("energy", QStringLiteral("精力"), 80, energyDecay, tired, tiredMany),
                      need("mood", QStringLiteral("心情"), 80, moodDecay, bored, boredMany)};
}

CharacterDef animal(const char* id, const QString& name, const AnimalLook& look)
{
    CharacterDef d;
    d.id = QString::fromLatin1(id);
    d.name = name;
    d.rig = std::make_shared<AnimalRig>(look);
    d.cell = QSize(200, 200);
    d.display = QSize(220, 220);
    d.capabilities = caps(true, true, true, true);
    return d;
}

CharacterDef person(const char* id, const QString& name, const PersonLook& look)
{
    CharacterDef d;
    d.id = QString::fromLatin1(id);
    d.name = name;
    d.rig = std::make_shared<PersonRig>(look);
    d.cell = QSize(200, 260);
    d.display = QSize(200, 260);
    d.capabilities = caps(true, true, true, true);
    return d;
}

CharacterDef plant(const char* id, const QString& name, const PlantLook& look, double waterDecay,
                   double nutrientDecay, const QString& thirsty, const QString& thirstyMany, const QString& hungry,
                   const QString& hungryMany)
{
    CharacterDef d;
    d.id = QString::fromLatin1(id);
    d.name = name;
    d.plant = std::make_shared<PlantLook>(look);
    d.cell = QSize(200, 240);
    d.display = QSize(180, 216);
    d.capabilities = caps(false, false, false, true);
    d.needs = QJsonArray{need("water", QStringLiteral("水分"), 80, waterDecay, thirsty, thirstyMany),
                         need("nutrient", QStringLiteral("养分"), 80, nutrientDecay, hungry, hungryMany)};
    d.triggers = QJsonObject{{QStringLiteral("idle_blink"), timer(6000, 12000)},
                             {QStringLiteral("idle_lookaround"), timer(20000, 40000)}};
    d.transitions = QJsonObject{{QStringLiteral("default_ms"), 220}};
    return d;
}

} // namespace

namespace Roster {

QVector<CharacterDef> all()
{
    QVector<CharacterDef> v;

    {
        AnimalLook l;
        l.fur = QColor(238, 150, 72);
        l.belly = QColor(250, 240, 226);
        l.mask = QColor(250, 242, 230);
        l.legs = l.fur;
        l.earInner = QColor(250, 196, 180);
        l.nose = QColor(54, 40, 40);
        l.iris = QColor(92, 56, 36);
        l.accent = QColor(220, 60, 70);
        l.ears = EarKind::Pointed;
        l.tail = TailKind::Stub;
        l.muzzle = MuzzleKind::Dog;
        l.bodyLength = 1.12;
        l.legLength = 0.62;
        l.earSize = 1.05;
        l.snack = SnackKind::Bone;
        CharacterDef d = animal("corgi", QStringLiteral("柯基"), l);
        d.needs = creatureNeeds(55, 45, 50, QStringLiteral("汪……肚子咕咕叫了，主人有好吃的吗？"),
                                QStringLiteral("汪汪！大家都饿啦，开饭开饭！"),
                                QStringLiteral("汪呜……跑不动了，想趴一会儿。"),
                                QStringLiteral("大家都困困的，一起打个盹吧汪～"),
                                QStringLiteral("主人陪我玩一下嘛，就一下下！汪！"),
                                QStringLiteral("汪！好无聊呀，谁来扔个球？"));
        d.triggers = habits(5000, 14000, 60000, 22, 6);
        d.transitions = blends(160);
        d.lines = QStringList{QStringLiteral("汪！今天也要元气满满！"),
                              QStringLiteral("主人主人，看我的小短腿跑得快不快？"),
                              QStringLiteral("摸摸我的屁屁，手感超好的汪～"),
                              QStringLiteral("我守着你呢，放心工作吧！"),
                              QStringLiteral("闻到了……是零食的味道吗？汪？"),
                              QStringLiteral("尾巴摇成小风扇啦！")};
        v << d;
    }
    {
        AnimalLook l;
        l.fur = QColor(168, 170, 186);
        l.belly = QColor(244, 240, 236);
        l.mask = QColor(244, 240, 236);
        l.legs = l.fur;
        l.stripes = QColor(108, 108, 128);
        l.earInner = QColor(246, 184, 190);
        l.nose = QColor(236, 140, 150);
        l.iris = QColor(96, 170, 90);
        l.accent = QColor(90, 150, 230);
        l.collarBell = true;
        l.ears = EarKind::Cat;
        l.tail = TailKind::Thin;
        l.muzzle = MuzzleKind::Cat;
        l.bodyLength = 1.0;
        l.legLength = 0.8;
        l.tailSize = 1.05;
        l.snack = SnackKind::Fish;
        CharacterDef d = animal("cat", QStringLiteral("猫咪"), l);
        d.needs = creatureNeeds(50, 35, 55, QStringLiteral("喵。小鱼干呢？本喵不催，就是问问。"),
                                QStringLiteral("喵——全员饿肚子，铲屎官快来。"),
                                QStringLiteral("困了，别吵本喵。"),
                                QStringLiteral("大家都在打盹，本喵也要睡了喵。"),
                                QStringLiteral("哼，没人理我……才、才不寂寞呢。"),
                                QStringLiteral("无聊喵，逗猫棒在哪里？"));
        d.triggers = habits(4000, 10000, 45000, 13, 16);
        d.transitions = blends(200);
        d.lines = QStringList{QStringLiteral("喵～今天本喵心情不错，允许你摸一下。"),
                              QStringLiteral("阳光正好，适合发呆。"),
                              QStringLiteral("你的键盘好暖和，借我躺躺喵。"),
                              QStringLiteral("咕噜咕噜……才不是因为喜欢你。"),
                              QStringLiteral("铲屎官，今天也辛苦了喵。")};
        v << d;
    }
    {
        AnimalLook l;
        l.fur = QColor(214, 96, 52);
        l.belly = QColor(70, 44, 40);
        l.mask = QColor(250, 242, 232);
        l.legs = QColor(78, 48, 42);
        l.tailRings = QColor(150, 62, 36);
        l.earInner = QColor(250, 232, 220);
        l.nose = QColor(48, 34, 34);
        l.iris = QColor(70, 44, 36);
        l.accent = QColor(120, 190, 90);
        l.ears = EarKind::Round;
        l.tail = TailKind::Ringed;
        l.muzzle = MuzzleKind::Panda;
        l.bodyLength = 1.05;
        l.legLength = 0.75;
        l.tailSize = 1.1;
        l.snack = SnackKind::Apple;
        CharacterDef d = animal("red_panda", QStringLiteral("小熊猫"), l);
        d.needs = creatureNeeds(60, 50, 45, QStringLiteral("呜，肚子空空……有苹果吗？竹叶也行！"),
                                QStringLiteral("大家都饿扁啦，开饭啦开饭啦～"),
                                QStringLiteral("眼皮打架了……抱着尾巴睡一下下。"),
                                QStringLiteral("一起抱着尾巴睡午觉吧～"),
                                QStringLiteral("陪我玩嘛，我会站起来吓你哦！嗷！"),
                                QStringLiteral("好闲呀，我们去爬树吧？"));
        d.triggers = habits(4500, 12000, 50000, 23, 7);
        d.transitions = blends(180);
        d.lines = QStringList{QStringLiteral("嗷！（努力站起来装凶）……可爱吗？"),
                              QStringLiteral("尾巴是我的围巾，也是我的枕头～"),
                              QStringLiteral("今天的竹叶特别嫩，分你一片！"),
                              QStringLiteral("脚底板黑黑的，是踩过墨水吗？才不是！"),
                              QStringLiteral("小熊猫不是熊猫哦，记住啦～")};
        v << d;
    }
    {
        AnimalLook l;
        l.fur = QColor(246, 238, 230);
        l.belly = QColor(246, 246, 250);
        l.mask = QColor(246, 244, 242);
        l.legs = l.fur;
        l.earInner = QColor(250, 180, 190);
        l.nose = QColor(246, 140, 160);
        l.iris = QColor(190, 80, 100);
        l.accent = QColor(240, 120, 160);
        l.bow = true;
        l.ears = EarKind::Long;
        l.tail = TailKind::Puff;
        l.muzzle = MuzzleKind::Bunny;
        l.bodyLength = 0.9;
        l.legLength = 0.55;
        l.headSize = 1.02;
        l.snack = SnackKind::Carrot;
        CharacterDef d = animal("rabbit", QStringLiteral("小兔子"), l);
        d.needs = creatureNeeds(55, 40, 60, QStringLiteral("那个……可以给我一根胡萝卜吗？"),
                                QStringLiteral("大家的肚子都在叫……我、我也是。"),
                                QStringLiteral("耳朵都耷拉下来了……想睡觉。"),
                                QStringLiteral("我们挤在一起睡，好不好？"),
                                QStringLiteral("你……你今天还没摸我的耳朵呢。"),
                                QStringLiteral("大家都不说话，有点害怕……"));
        d.triggers = habits(3500, 9000, 50000, 21, 5);
        d.transitions = blends(180);
        d.lines = QStringList{QStringLiteral("蹦蹦！今天也很开心～"),
                              QStringLiteral("耳朵竖起来啦，我在认真听你说话哦。"),
                              QStringLiteral("嘘……我听见了胡萝卜长大的声音。"),
                              QStringLiteral("被你摸摸头的话……会害羞的。"),
                              QStringLiteral("鼻子动动动，是开心的意思！")};
        v << d;
    }
    {
        AnimalLook l;
        l.fur = QColor(240, 176, 92);
        l.belly = QColor(250, 242, 228);
        l.mask = QColor(250, 244, 232);
        l.legs = QColor(246, 206, 186);
        l.earInner = QColor(246, 170, 160);
        l.nose = QColor(236, 130, 140);
        l.iris = QColor(40, 28, 30);
        l.ears = EarKind::Tiny;
        l.tail = TailKind::None;
        l.muzzle = MuzzleKind::Hamster;
        l.bodyLength = 0.88;
        l.legLength = 0.42;
        l.headSize = 1.05;
        l.roundness = 1.0;
        l.snack = SnackKind::Seed;
        CharacterDef d = animal("hamster", QStringLiteral("小仓鼠"), l);
        d.display = QSize(200, 200);
        d.needs = creatureNeeds(70, 40, 50, QStringLiteral("颊囊空空的！瓜子，瓜子在哪里？"),
                                QStringLiteral("囤粮危机！大家都没吃的啦！"),
                                QStringLiteral("白天好困……让我团成一个球。"),
                                QStringLiteral("一起缩成毛球睡觉吧～"),
                                QStringLiteral("跑轮都转不动了，陪我玩嘛！"),
                                QStringLiteral("好无聊，我们来比赛塞瓜子吧！"));
        // a night creature: it naps through the middle of the day
        d.triggers = habits(4000, 8000, 40000, 10, 15);
        d.transitions = blends(140);
        d.lines = QStringList{QStringLiteral("腮帮子塞满啦，这是我的小金库！"),
                              QStringLiteral("吱吱！跑轮跑了三公里！"),
                              QStringLiteral("这粒瓜子我先替你保管哦～"),
                              QStringLiteral("晚上才是我的主场，嘿嘿。"),
                              QStringLiteral("揉揉我圆滚滚的肚子吧！")};
        v << d;
    }
    {
        AnimalLook l;
        l.fur = QColor(240, 128, 48);
        l.belly = QColor(250, 244, 236);
        l.mask = QColor(250, 244, 236);
        l.legs = QColor(72, 50, 48);
        l.earInner = QColor(250, 226, 210);
        l.nose = QColor(40, 30, 30);
        l.iris = QColor(200, 130, 40);
        l.accent = QColor(70, 110, 200);
        l.scarf = true;
        l.ears = EarKind::Fox;
        l.tail = TailKind::Brush;
        l.muzzle = MuzzleKind::Fox;
        l.bodyLength = 1.02;
        l.legLength = 0.82;
        l.earSize = 1.0;
        l.tailSize = 0.95;
        l.snack = SnackKind::Berry;
        CharacterDef d = animal("fox", QStringLiteral("小狐狸"), l);
        d.needs = creatureNeeds(50, 45, 50, QStringLiteral("嘿，聪明的狐狸也会饿的，莓果还有吗？"),
                                QStringLiteral("大家都饿了？交给我，我去找吃的……开玩笑的，主人快喂！"),
                                QStringLiteral("尾巴盖住鼻子，我要睡一会儿。"),
                                QStringLiteral("都困了？那就集体打个盹。"),
                                QStringLiteral("无聊死了，来猜个谜语吧？"),
                                QStringLiteral("大家都好安静，我来讲个笑话？"));
        d.triggers = habits(4500, 11000, 55000, 1, 8);
        d.transitions = blends(170);
        d.lines = QStringList{QStringLiteral("嘿嘿，我可是森林里最聪明的狐狸。"),
                              QStringLiteral("这条大尾巴，是不是很蓬松？"),
                              QStringLiteral("我闻到了秘密的味道～"),
                              QStringLiteral("今天也帮你盯着屏幕，一只虫子都别想溜！"),
                              QStringLiteral("狡猾？不不不，我只是机灵。")};
        v << d;
    }
    {
        PlantLook l;
        l.kind = PlantKind::Cactus;
        l.pot = QColor(214, 130, 90);
        l.potRim = QColor(226, 150, 106);
        l.leaf = QColor(96, 170, 92);
        l.flower = QColor(250, 130, 170);
        l.flowerCentre = QColor(250, 220, 100);
        CharacterDef d = plant("cactus", QStringLiteral("仙人球"), l, 2.0, 1.5,
                               QStringLiteral("有一点点渴了……不过我还撑得住！"),
                               QStringLiteral("连我们仙人球都渴了，那是真的缺水啦！"),
                               QStringLiteral("刺都软了，来点营养粒吧～"),
                               QStringLiteral("大家都没营养了，施点肥吧～"));
        d.lines = QStringList{QStringLiteral("别看我浑身是刺，其实心很软的～"),
                              QStringLiteral("晒太阳是我的超能力！"),
                              QStringLiteral("浇水别太勤哦，我是沙漠来的硬汉。"),
                              QStringLiteral("抱抱可以，小心扎手～"),
                              QStringLiteral("等我开花那天，一定惊艳你！")};
        v << d;
    }
    {
        PlantLook l;
        l.kind = PlantKind::Kalanchoe;
        l.pot = QColor(240, 226, 200);
        l.potRim = QColor(246, 236, 214);
        l.leaf = QColor(70, 150, 80);
        l.flower = QColor(240, 70, 80);
        l.flowerCentre = QColor(250, 210, 90);
        CharacterDef d = plant("flaming_katy", QStringLiteral("长寿花"), l, 4.0, 2.5,
                               QStringLiteral("叶子有点蔫了，想喝水～"),
                               QStringLiteral("大家都口渴了，一起喝水长寿！"),
                               QStringLiteral("想要营养，才能开出一大捧花～"),
                               QStringLiteral("花花们都饿了，施肥时间到～"));
        d.lines = QStringList{QStringLiteral("祝你健康长寿，天天开心！"),
                              QStringLiteral("一簇一簇的小花，都是给你的祝福～"),
                              QStringLiteral("我的花期可长啦，陪你好久好久。"),
                              QStringLiteral("红红火火，好运连连！"),
                              QStringLiteral("叶子胖嘟嘟的，是因为被你照顾得好呀。")};
        v << d;
    }
    {
        PlantLook l;
        l.kind = PlantKind::Orchid;
        l.pot = QColor(246, 246, 250);
        l.potRim = QColor(200, 220, 240);
        l.leaf = QColor(70, 140, 80);
        l.flower = QColor(246, 196, 226);
        l.flowerCentre = QColor(200, 60, 130);
        l.pot = QColor(236, 240, 248);
        CharacterDef d = plant("phalaenopsis", QStringLiteral("蝴蝶兰"), l, 3.0, 2.0,
                               QStringLiteral("根有点干了，请温柔地浇一点水。"),
                               QStringLiteral("大家都有些口渴呢，劳烦了。"),
                               QStringLiteral("想要一点营养液，花才开得优雅。"),
                               QStringLiteral("诸位都需要滋养了，拜托啦。"));
        d.lines = QStringList{QStringLiteral("我的花像不像一只只蝴蝶？"),
                              QStringLiteral("优雅，是一种态度。"),
                              QStringLiteral("不要把我放在太阳底下暴晒哦，会害羞的。"),
                              QStringLiteral("安安静静地陪着你，就很好。"),
                              QStringLiteral("愿你的日子，也像花开一样从容。")};
        v << d;
    }
    {
        PlantLook l;
        l.kind = PlantKind::Anthurium;
        l.pot = QColor(60, 70, 90);
        l.potRim = QColor(80, 92, 116);
        l.leaf = QColor(40, 120, 70);
        l.flower = QColor(226, 36, 50);
        l.flowerCentre = QColor(250, 214, 90);
        CharacterDef d = plant("flamingo_flower", QStringLiteral("红掌"), l, 3.5, 2.5,
                               QStringLiteral("热情需要水分来浇灌！"),
                               QStringLiteral("大家都渴了，浇水让热情继续燃烧！"),
                               QStringLiteral("营养不够，红掌都不够红啦～"),
                               QStringLiteral("全员缺营养，快来施肥～"));
        d.lines = QStringList{QStringLiteral("大展宏图，鸿运当头！"),
                              QStringLiteral("看我的红心，是不是很耀眼？"),
                              QStringLiteral("热情似火，今天也要加油！"),
                              QStringLiteral("心形的叶子，送给最好的你～"),
                              QStringLiteral("红红火火过日子，就靠我啦！")};
        v << d;
    }
    {
        PlantLook l;
        l.kind = PlantKind::Echeveria;
        l.pot = QColor(170, 196, 220);
        l.potRim = QColor(190, 212, 232);
        l.leaf = QColor(150, 196, 186);
        l.flower = QColor(246, 140, 110);
        l.flowerCentre = QColor(250, 220, 120);
        CharacterDef d = plant("mexican_snowball", QStringLiteral("月影多肉"), l, 1.5, 1.5,
                               QStringLiteral("叶片有点瘪了……偶尔喝一口就好。"),
                               QStringLiteral("多肉们都干巴巴的，该喝水啦。"),
                               QStringLiteral("想长得更圆润，来点营养吧～"),
                               QStringLiteral("大家都想要营养，排好队哦～"));
        d.lines = QStringList{QStringLiteral("像月光一样，温柔地陪着你。"),
                              QStringLiteral("胖乎乎的叶子，捏捏会开心哦……轻点！"),
                              QStringLiteral("慢慢长，不着急，我们都有时间。"),
                              QStringLiteral("晒够太阳，叶尖就会变成粉色哦～"),
                              QStringLiteral("一朵永不凋谢的小莲花，就是我啦。")};
        v << d;
    }
    {
        PersonLook l;
        l.skin = QColor(252, 226, 210);
        l.hair = QColor(246, 160, 200);
        l.hairShade = QColor(226, 130, 180);
        l.outfit = QColor(246, 244, 250);
        l.outfitTrim = QColor(80, 110, 200);
        l.outfitShade = QColor(70, 96, 180);
        l.shoes = QColor(120, 70, 60);
        l.iris = QColor(120, 90, 220);
        l.accent = QColor(236, 70, 100);
        l.hair_ = HairKind::TwinTails;
        l.skirt = true;
        l.snack = SnackKind::Candied;
        CharacterDef d = person("anime_girl", QStringLiteral("二次元少女"), l);
        d.needs = creatureNeeds(50, 50, 55, QStringLiteral("呜哇，肚子饿到没有HP了……投喂一下嘛～"),
                                QStringLiteral("全员饥饿状态！请求补给！"),
                                QStringLiteral("能量槽见底了……充一下电先～"),
                                QStringLiteral("大家一起进入省电模式吧～"),
                                QStringLiteral("哼，都不理人家，要闹别扭了哦！"),
                                QStringLiteral("好无聊呀，来开黑吗？"));
        d.triggers = habits(4000, 12000, 70000, 0, 7);
        d.transitions = blends(180);
        d.lines = QStringList{QStringLiteral("今天也是元气满满的一天！冲鸭～"),
                              QStringLiteral("嘿嘿，被我可爱到了吧？"),
                              QStringLiteral("主人工作加油，我给你打call！"),
                              QStringLiteral("新番更新了没？一起追嘛～"),
                              QStringLiteral("比心心！♡"),
                              QStringLiteral("累了就看看我，回血超快的哦！")};
        v << d;
    }
    {
        PersonLook l;
        l.skin = QColor(248, 218, 196);
        l.hair = QColor(52, 46, 58);
        l.hairShade = QColor(36, 32, 44);
        l.outfit = QColor(236, 240, 246);
        l.outfitTrim = QColor(60, 110, 170);
        l.outfitShade = QColor(70, 80, 110);
        l.shoes = QColor(50, 44, 50);
        l.iris = QColor(60, 50, 60);
        l.accent = QColor(200, 50, 60);
        l.hair_ = HairKind::TopKnot;
        l.sword = true;
        l.snack = SnackKind::RiceBall;
        CharacterDef d = person("swordsman", QStringLiteral("武侠剑客"), l);
        d.needs = creatureNeeds(45, 40, 45, QStringLiteral("行走江湖，也得先填饱肚子。可有干粮？"),
                                QStringLiteral("诸位同道皆已饥肠辘辘，且开伙吧。"),
                                QStringLiteral("剑气渐弱，容在下打坐片刻。"),
                                QStringLiteral("众人皆倦，不如就地歇息。"),
                                QStringLiteral("江湖寂寞，阁下可愿与我切磋一二？"),
                                QStringLiteral("四下无声，在下吹一曲笛可好？"));
        d.triggers = habits(5000, 15000, 80000, 23, 5);
        d.transitions = blends(150);
        d.lines = QStringList{QStringLiteral("在下行走江湖多年，今日得遇阁下，幸甚。"),
                              QStringLiteral("剑在手，问天下谁是英雄。"),
                              QStringLiteral("侠之大者，为国为民；侠之小者，陪你加班。"),
                              QStringLiteral("一壶清茶，一卷书，足矣。"),
                              QStringLiteral("阁下放心，有我在，bug休想近身。"),
                              QStringLiteral("江湖路远，且行且珍重。")};
        v << d;
    }
    {
        PersonLook l;
        l.skin = QColor(252, 222, 206);
        l.hair = QColor(236, 236, 240);
        l.hairShade = QColor(220, 218, 224);
        l.outfit = QColor(220, 50, 56);
        l.outfitTrim = QColor(246, 244, 240);
        l.outfitShade = QColor(170, 36, 44);
        l.shoes = QColor(50, 40, 40);
        l.iris = QColor(70, 110, 170);
        l.accent = QColor(60, 150, 90);
        l.hair_ = HairKind::SantaHat;
        l.beard = true;
        l.snack = SnackKind::Cookie;
        CharacterDef d = person("limited_santa", QStringLiteral("圣诞限定"), l);
        d.needs = creatureNeeds(55, 45, 40, QStringLiteral("呵呵呵，圣诞老人的肚子也会咕咕叫哦～来块姜饼吧！"),
                                QStringLiteral("呵呵呵！大家都饿了，圣诞大餐开席！"),
                                QStringLiteral("送了一夜礼物，驯鹿和我都累啦……"),
                                QStringLiteral("大家一起在壁炉边打个盹吧～"),
                                QStringLiteral("没有人陪我唱圣诞歌吗？叮叮当……"),
                                QStringLiteral("太安静啦，来一首铃儿响叮当！"));
        d.triggers = habits(4500, 12000, 70000, 2, 8);
        d.transitions = blends(200);
        d.lines = QStringList{QStringLiteral("呵呵呵，圣诞快乐！今年你表现得很棒哦～"),
                              QStringLiteral("叮叮当，叮叮当，铃声多响亮～"),
                              QStringLiteral("礼物清单上有你的名字，嘘，保密！"),
                              QStringLiteral("驯鹿们在屋顶上等我呢，再陪你一会儿。"),
                              QStringLiteral("记得挂好袜子，惊喜会来的～")};
        v << d;
    }
    return v;
}

} // namespace Roster
