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
        l.stripes = QColor(150, 62, 36);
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
