/*
 * Reads one technique of a card from JSON and derives from its Type which rally action it belongs
 * to, which serve style it uses and which Persian texts the user sees. InitJson is the one
 * function here that writes to the object. The others look Type up in constant lists, a switch and
 * a table, so they need no set-up beyond a Type and give a default for a technique that they don't
 * list. GetSkillTeamState and GetServingType share the two serve lists, which keeps their answers
 * in step.
 */
#include "game/records/player_skill.h"

#include "game/records/lists.h"

namespace pertasa {
namespace {

using enum PlayerSkillType;

// A serve missing from both this list and the next would be taken for a spike by GetSkillTeamState
// and for a simple serve by GetServingType.
constexpr PlayerSkillType kJumpServes[] = {SRV_Electrec, SRV_Fire, SRV_Rotate, SRV_Hammer, SRV_Storm};
// The two accuracy serves stand with the three curve serves because GetServingType gives all five
// the same style.
constexpr PlayerSkillType kWaveServes[] = {SRV_Accuracy1, SRV_Accuracy2, SRV_CurveBack1, SRV_CurveBack2,
                                           SRV_CurveBack3};

// One row of the text table. A technique without a row is allowed and simply has no description.
struct Description {
    PlayerSkillType type;
    // A view of a string literal, which lives as long as the program, so the table can be
    // constexpr.
    std::string_view text;
};

// clang-format off
constexpr Description kDescriptions[] = {
    {SRV_Electrec, "این سرویس قدرتی با پرش زیاد انجام میشه , توپ قدرت و سرعت  زیادی دارد و دریافت آن خیلی سخت است"},
    {SRV_Fire, "این سرویس قدرتی با پرش زیاد انجام میشه , توپ قدرت زیادی دارد و دریافت آن راحت نیست"},
    {SRV_Rotate, "این سرویس چرخش دارد که دریافت آن را سخت میکند"},
    {SRV_Hammer, "این سرویس قدرت زیادی دارد و دریافت آن سخت است"},
    {SRV_Storm, "این سرویس قدرت بسیار  زیادی دارد و دریافت آن بسیار  سخت است"},
    {SRV_Accuracy1, "در این سرویس بازیکن با کنترل به توپ ضربه میزنه, قدرت توپ کمتر از سرویس پرشی قدرتی است ولی دقت بالاتری دارد"},
    {SRV_Accuracy2, "در این سرویس بازیکن پرش زیادی میکنه و با کنترل  به توپ ضربه میزنه, قدرت توپ کمتر از سرویس قدرتی است ولی دقت بالاتری دارد"},
    {SRV_CurveBack3, "سرویسی که با پرش و ضربه پشت توپ انجام میشه که حرکت توپ به شکل موجی است و سرعت بالایی دارد"},
    {SPK_Electrec, "این سرویس قدرتی با پرش زیاد انجام میشه , توپ قدرت و سرعت  شگفت انگیزی داره و اگر در زمین باشه احتمال زیاد تبدیل به امتیاز میشه"},
    {SPK_Fire, "اسپکی که سرعت بسیار بالایی دارد و بازیکنان حریف نمیتوانند عکس العمل لازم را برای دریافت این ضربه داشته باشند"},
    {SPK_Rotate, "این اسپک حالت موجی چرخشی داره که دریافت آن از اسپک موجی سخت تر است "},
    {SPK_Hammer, "با این توانایی برای ضربه زدن توپ بازیکن بالاتر میپرد و در ارتفاع بالا به توپ ضربه میزند"},
    {SPK_Storm, "اسپکی که قدرت و سرعت زیادی دارد و بازیکنان حرفه ای فقط توانایی انجام این حرکت را دارند"},
    {SPK_Accuracy1, "وقتی بازیکن تمرکز برای ضربه به توپ داشته باشه توپ را بسیار دقیق در زمین می خواباند"},
    {SPK_Accuracy2, "با داشتن دقت ضربه های بازیکن دقیق تر شده و امتیازهای بییشتری میگیرد"},
    {SPK_CurveBack2, "در این اسپک توپ  به صورت موجی شکل فرود میاد , و میشه با دقت به توپ ضربه زد"},
    {SRV_CurveBack1, "با این سرویس میتوانید هر نقطه از زمین حریف را هدف بگیرید.سرعت و قدرت این سرویس کم است"},
    {SRV_CurveBack2, "سرویسی که با پرش و ضربه پشت توپ انجام میشه که حرکت توپ به شکل موجی است"},
    {SPK_FrontSlow, "برای انداختن جاخالی در زمین حریف استفاده میشه "},
    {SPK_CurveBack1, "میتوانید با این توانایی هر جای زمین حریف را هدف بگیرید"},
    {RSV_Awareness, "دریافت کننده هوشیار برای هر نوع توپی آماده است"},
    {DiveResive, "بازیکن توانایی این را پیدا میکند فضای بیشتری را برای دریافت پوشش دهد"},
    {ResiveForPassor, "با این قابلیت بازیکن دریافت میکند و توپ را روی سر پاسور  میفرستد"},
    {RSV_AntiHit, "با این توانایی بازیکن می تواند قدرت ضرب را مهار کند و تمام اسپک های قدرتی را جمع کند"},
    {HighResive, "بازیکن هنگام دریافت توپ را بالاتر میفرستد تا بازیکنان فرصت جابه جایی مناسب را داشته باشند"},
    {Predict, "با پیش بینی محل فرود توپ دریافت های بهتری صوت میگیرد"},
    {RSV_Reaction, "عکس العمل دریافت کننده سریع تر میشود"},
    {RSV_Power, "با این توانایی بازیکن می تواند قدرت توپ را مهار کند و تمام اسپک های قدرتی را جمع کند"},
    {RSV_AntiRotate, "با این توانایی بازیکن می تواند چرخش توپ را مهار کند و تمام اسپک های قدرتی را جمع کند"},
    {TrickBloker, "با این توانایی مدافع میتواند مدافعین حریف را گول بزند و کار مهاجم راحت تر شود"},
    {FastPass, "پاسور توپ را برای سرعتی زن ها ارسال میکنه"},
    {PipeHitterPass, "پاسور توپ را دوبله وسط برای پشت خط زن ارسال میکند"},
    {DownPass, "پاس با ارتفاع پایین موجب میشود مدافعین حریف عقب بمانند"},
    {FastHitterPass, "سرعت ارسال پاس پاسور بیشتر میشود"},
    {JumpHighBlock, "بازیکن زمان بیشتری بالای تور میماند و زمان بیشتری میتواند دفاع کند"},
    {FastToBlock, "بازیکن با سرعت بیشتری دفاع را تشکیل میدهد"},
    {BLK_Curve1, "بازیکن در هنکام دفاع دست خود را به سمت توپ میچرخاند تا توپ به راحتی رد نشود"},
    {BLK_Curve2, "با باز کردن دست در دفاع سطح بیشتر رت پوشش میدهد"},
    {BLK_BackCourt, "بازیکن هنگام دفاع و برخورد توپ دست خود را طوری روبه روی توپ قرار میدهد تا توپ به انتهای زمین حریف برود"},
    {BLK_Awareness, "مدافع هوشیار کمتر گول میخورد"},
    {BLK_Accuracy2, "بازیکن هنگام دفاع و برخورد توپ دست خود میتواند به توپ جهت بدهد"},
    {UmbrellaBlock, "بازیکن هنگام دفاع و برخورد توپ دست خود را طوری روبه روی توپ قرار میدهد تا توپ در یک سوم حریف بخوابد"},
    {BLK_antiHit, "توپ های که سرعت بالایی دارند را بر میگرداند"},
    {PowerBlock, "مقابل توپ های قدرتی دفاع محکمی تشکیل میدهد"},
};
// clang-format on

}  // namespace

// Count and ActiveLevel are overwritten before the name is checked, so a false result leaves only
// Type as it was.
bool PlayerSkill::InitJson(const Json& json) {
    Count = json["Count"].asInt();
    ActiveLevel = json["ActiveLevel"].asInt(1);
    // An object carries its name under "Type"; a bare name has no such key, so the value itself is
    // parsed as the name.
    const auto named = (json.has("Type") ? json["Type"] : json).tryEnum<PlayerSkillType>();
    Type = named.value_or(Type);
    return named.has_value();
}

// Relies on the order in which PlayerSkillType declares its values. Each test has only a lower
// bound, so they must run from the highest group down: with the RSV test first, blocks and passes
// would come out as receives. A new technique has to be declared inside the range of its group.
PlayerSkillAction PlayerSkill::GetSkillTeamState() const {
    // PowerBlock is the upper end of the block group, so a technique declared after it counts as
    // no action until this bound moves.
    if (Type == none || Type > PowerBlock) return PlayerSkillAction::NONE;
    if (Type >= JumpHighBlock) return PlayerSkillAction::BLK;
    if (Type >= TrickBloker) return PlayerSkillAction::PAS;
    if (Type >= RSV_Awareness) return PlayerSkillAction::RSV;
    // Below RSV_Awareness a range no longer decides, so serves are picked by name and whatever
    // remains is a spike. SimpleSrv is named separately because it is in neither style list.
    const bool isServe = Type == SimpleSrv || holds(kJumpServes, Type) || holds(kWaveServes, Type);
    return isServe ? PlayerSkillAction::SRV : PlayerSkillAction::SPK;
}

// Anything outside the two lists gives SimpleSrv, spikes and blocks included, so this result does
// not prove that the technique is a serve.
TeamState_Action PlayerSkill::GetServingType() const {
    if (holds(kJumpServes, Type)) return TeamState_Action::JumpServicing;
    if (holds(kWaveServes, Type)) return TeamState_Action::WaveServicing;
    return TeamState_Action::SimpleSrv;
}

// A serve and the spike of the same kind share one name. Only Accuracy2 of the accuracy pairs has
// a name here; Accuracy1 ends in the default and gives an empty string.
std::string PlayerSkill::GetAbitName() const {
    switch (Type) {
        case SRV_Electrec:
        case SPK_Electrec: return "خشم اژدها";
        case SRV_Fire:
        case SPK_Fire: return "پتک آتشی";
        case SRV_Rotate:
        case SPK_Rotate: return "گردباد";
        case SRV_Hammer:
        case SPK_Hammer: return "تیزرو";
        case SRV_Storm:
        case SPK_Storm: return "رعدآسا";
        case SRV_Accuracy2:
        case SPK_Accuracy2: return "اوجی";
        default: return {};
    }
}

// Searches the rows by their type field, so their order is free, and the first row wins if a type
// is entered twice. SimpleSrv, for example, has no row and yields an empty string.
std::string PlayerSkill::GetSkillInf() const {
    const auto found = std::ranges::find(kDescriptions, Type, &Description::type);
    return found == std::end(kDescriptions) ? std::string() : std::string(found->text);
}

}  // namespace pertasa
