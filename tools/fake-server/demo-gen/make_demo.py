#!/usr/bin/env python3
"""Writes the demo replies of the fake marketplace server into tools/fake-server/demo/ and the list
of demo images into tools/demo-images/manifest.json (drawn by tools/demo-images).

City and district ids come from the shipped city database (src/resources/db/kelo_city_school.db)
when it exists, looked up by name; otherwise from the fallback ids below (合肥市 is 126 either way).
Re-run after the database changes:  python3 tools/fake-server/demo-gen/make_demo.py
"""
import json
import os
import shutil
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import demo_account  # noqa: E402
from datetime import datetime, timedelta, timezone

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
OUT = os.path.join(ROOT, "tools", "fake-server", "demo")
MANIFEST = os.path.join(ROOT, "tools", "demo-images", "manifest.json")
CITY_DB = os.path.join(ROOT, "src", "resources", "db", "kelo_city_school.db")

CST = timezone(timedelta(hours=8))
NOW = int(datetime(2026, 12, 12, 10, 0, tzinfo=CST).timestamp())   # the demo server's clock
DAY = 86400


def at(days, hour=0, minute=0):
    """Unix seconds of a day relative to the demo's today, at a local time."""
    base = datetime(2026, 12, 12, tzinfo=CST) + timedelta(days=days, hours=hour, minutes=minute)
    return int(base.timestamp())


# ---------------------------------------------------------------------------------------------
# Cities and districts: (name, fallback id, letter, ename, lon, lat, province id, isExpress, hot)
CITIES = [
    ("合肥市", 126, "H", "hefei", 117.227239, 31.820587, 12, 1, True),
    ("北京市", 1, "B", "beijing", 116.407526, 39.904030, 1, 1, True),
    ("上海市", 73, "S", "shanghai", 121.473701, 31.230416, 9, 1, True),
    ("杭州市", 89, "H", "hangzhou", 120.155070, 30.274085, 11, 1, True),
    ("南京市", 76, "N", "nanjing", 118.796877, 32.060255, 10, 1, True),
    ("芜湖市", 127, "W", "wuhu", 118.433065, 31.352859, 12, 0, False),
    ("蚌埠市", 128, "B", "bengbu", 117.389719, 32.916287, 12, 0, False),
    ("安庆市", 133, "A", "anqing", 117.063754, 30.543494, 12, 0, False),
]

DISTRICTS = {
    "合肥市": [("瑶海区", 1261, 117.309229, 31.858048), ("庐阳区", 1262, 117.264595, 31.878641),
             ("蜀山区", 1263, 117.260536, 31.851158), ("包河区", 1264, 117.309658, 31.793093),
             ("长丰县", 1265, 117.167564, 32.478018), ("肥东县", 1266, 117.469383, 31.887940),
             ("肥西县", 1267, 117.157981, 31.706810), ("庐江县", 1268, 117.287800, 31.256524),
             ("巢湖市", 1269, 117.889250, 31.624522)],
    "北京市": [("东城区", 11, 116.416357, 39.928353), ("朝阳区", 15, 116.443108, 39.921470),
             ("海淀区", 18, 116.298056, 39.959912)],
    "上海市": [("黄浦区", 731, 121.484443, 31.231763), ("徐汇区", 734, 121.436525, 31.188523),
             ("静安区", 737, 121.447453, 31.227906), ("浦东新区", 745, 121.544346, 31.221461),
             ("杨浦区", 740, 121.525409, 31.259588)],
    "杭州市": [("上城区", 891, 120.171465, 30.250236), ("拱墅区", 893, 120.141406, 30.319037),
             ("西湖区", 894, 120.130063, 30.259324), ("滨江区", 895, 120.211623, 30.208847),
             ("余杭区", 897, 120.299376, 30.419045)],
    "南京市": [("玄武区", 761, 118.797861, 32.048687), ("秦淮区", 762, 118.794744, 32.039133),
             ("鼓楼区", 764, 118.769739, 32.066966), ("江宁区", 769, 118.839710, 31.953418)],
    "芜湖市": [("镜湖区", 1271, 118.385009, 31.340728), ("鸠江区", 1274, 118.392513, 31.369373)],
}

fallback_used = []
ALL_CITIES = []   # cities without demo jobs, from the database


def resolve_ids():
    """Replaces the fallback ids by those of the shipped city database where it knows the name."""
    if not os.path.exists(CITY_DB):
        fallback_used.append("no city database: every city and district id is a fallback id")
        return
    db = sqlite3.connect("file:%s?mode=ro" % CITY_DB, uri=True)
    for i, c in enumerate(CITIES):
        row = db.execute("SELECT id FROM v1city WHERE level = 2 AND name = ?", (c[0],)).fetchone()
        if row is None:
            fallback_used.append("city %s keeps fallback id %d" % (c[0], c[1]))
            continue
        full = db.execute("SELECT letter, ename, lon, lat, parentId FROM v1city WHERE id = ?", (row[0],)).fetchone()
        CITIES[i] = (c[0], row[0], full[0], full[1], full[2], full[3], full[4]) + c[7:]
        for j, dist in enumerate(DISTRICTS.get(c[0], [])):
            drow = db.execute("SELECT id FROM v1city WHERE level = 3 AND parentId = ? AND name = ?",
                              (row[0], dist[0])).fetchone()
            if drow is None:
                fallback_used.append("district %s %s keeps fallback id %d" % (c[0], dist[0], dist[1]))
            else:
                DISTRICTS[c[0]][j] = (dist[0], drow[0]) + dist[2:]
    # the server's city list holds every city of the database
    for cid, name, letter, ename, lon, lat, parent in db.execute(
            "SELECT id, name, letter, ename, lon, lat, parentId FROM v1city WHERE level = 2 ORDER BY letter, id"):
        if all(c[0] != name for c in CITIES):
            ALL_CITIES.append((name, cid, letter, ename, lon, lat, parent, 0, False))
    db.close()


def city(name):
    return next(c for c in CITIES if c[0] == name)


def city_id(name):
    return city(name)[1]


def area(city_name, district):
    if district is None:
        return 0
    return next(d[1] for d in DISTRICTS[city_name] if d[0] == district)


def city_record(c):
    return {"id": c[1], "name": c[0], "letter": c[2], "parentId": c[6], "level": 2, "ename": c[3],
            "isExpress": c[7], "lon": c[4], "lat": c[5]}


# ---------------------------------------------------------------------------------------------
# Dictionaries (LocalDicType 0..13)
JOB_TYPES = [(1, "传单派发", "chuandan"), (2, "促销导购", "cuxiao"), (3, "餐饮服务", "fuwuyuan"),
             (4, "超市理货", "lihuo"), (5, "家教辅导", "jiajiao"), (6, "礼仪模特", "liyi"),
             (7, "活动执行", "huodong"), (8, "物流分拣", "fenjian"), (9, "问卷调查", "wenjuan"),
             (10, "客服专员", "kefu")]
PAY_UNITS = [(1, "元/天"), (2, "元/小时"), (3, "元/次"), (4, "元/月"), (5, "元/单")]

DICTS = [
    ("v1corpindustry", 3, [(1, "互联网"), (2, "教育培训"), (3, "零售"), (4, "餐饮"), (5, "会展"),
                           (6, "物流"), (7, "酒店旅游"), (8, "通信电子")]),
    ("v1corpproperty", 2, [(1, "国企"), (2, "民营"), (3, "外资"), (4, "事业单位"), (5, "合资")]),
    ("v1corpsize", 2, [(1, "20人以下"), (2, "20-99人"), (3, "100-499人"), (4, "500-999人"), (5, "1000人以上")]),
    ("v1corptype", 1, [(1, "企业"), (2, "个体商户")]),
    ("v1jobpayunit", 4, PAY_UNITS),
    ("v1jobsettletype", 2, [(1, "日结"), (2, "周结"), (3, "月结"), (4, "完工结")]),
    ("v1jobtype", 6, [(i, n) for i, n, _ in JOB_TYPES]),
    ("v1jobtypelogo", 6, [(i, "/upload/jobtype/%s.png" % s) for i, _, s in JOB_TYPES]),
    ("v1stugrade", 2, [(1, "高中"), (2, "大专"), (3, "本科"), (4, "硕士"), (5, "博士")]),
    # part-time sign-up: 0 pending (may be cancelled), 3 invited (refuse or sign), 4 signed
    ("v1jobregistatus", 3, [(0, "已报名"), (1, "已取消"), (2, "未录用"), (3, "待确认"), (4, "已录用"),
                            (5, "已拒绝"), (6, "已完成")]),
    # express sign-up: 1 active (roll call for the squad leader)
    ("v2expressjobregistatus", 2, [(1, "已报名"), (2, "已到岗"), (3, "未录取"), (4, "已取消"), (5, "已结算")]),
    ("v1jobscreencondition", 2, [(1, "日结"), (2, "周末"), (3, "有红包"), (4, "名企"), (5, "离我近")]),
    ("v2expressbgphoto", 1, [(6, "/upload/express/bg_liyi.jpg"), (7, "/upload/express/bg_huodong.jpg"),
                             (3, "/upload/express/bg_fuwu.jpg")]),
    ("v1sharetitle", 3, [(1, "https://m.kelo.cn"), (2, "我在青禾兼职发现了一个好兼职，快来看看："),
                         (3, "/upload/share/logo.png"), (4, "宅在家也能赚钱"),
                         (5, "青禾宅赚任务，动动手指就有收入")]),
]

# ---------------------------------------------------------------------------------------------
# Employers: id, name, short logo text, colour, industry, property, size, city, district, address, lon, lat, intro
CORPS = [
    (1, "禾味汉堡（合肥长江西路店）", "禾味", "#d84315", 4, 2, 4, "合肥市", "蜀山区", "合肥市蜀山区长江西路189号B1层",
     117.247855, 31.846312, "禾味汉堡是本地快餐连锁品牌，长江西路店位于商圈中心，客流稳定，常年招募学生兼职服务员，提供岗前培训和工作餐。"),
    (2, "悦城购物广场（合肥包河店）", "悦城", "#c2185b", 3, 2, 5, "合肥市", "包河区", "合肥市包河区马鞍山路130号",
     117.306730, 31.837190, "悦城购物广场是集购物、餐饮、娱乐于一体的城市综合体，节假日商户促销活动多，长期需要促销、礼仪和活动执行人员。"),
    (3, "启航课堂（合肥政务区教学点）", "启航", "#0288d1", 2, 2, 3, "合肥市", "蜀山区", "合肥市蜀山区潜山路888号5层",
     117.213600, 31.822300, "启航课堂专注中小学课外辅导，政务区教学点招聘数学、英语助教及一对一家教，要求认真负责、表达清晰。"),
    (4, "湖畔会展服务中心", "会展", "#1a5fb4", 5, 2, 3, "合肥市", "包河区", "合肥市包河区锦绣大道3399号",
     117.280750, 31.734820, "湖畔会展服务中心常年承接汽车展、家博会、动漫展等大型展会的现场服务，展期需要大量礼仪、引导和现场执行人员。"),
    (5, "邻家鲜超市（政务区店）", "邻家", "#2e7d32", 3, 2, 3, "合肥市", "蜀山区", "合肥市蜀山区怀宁路1639号负一层",
     117.220410, 31.819080, "邻家鲜超市以生鲜为特色，政务区店营业面积大，周末和节前需要理货员、促销员和收银辅助。"),
    (6, "捷运仓储物流（肥东分拣中心）", "捷运", "#ef6c00", 6, 2, 4, "合肥市", "肥东县", "合肥市肥东县新城开发区龙塘大道168号",
     117.447500, 31.884300, "捷运仓储物流肥东分拣中心，电商大促期间招募分拣、打包临时工，班车接送，按小时计薪。"),
    (7, "茶语奶茶（大学城店）", "茶语", "#2e8b57", 4, 2, 1, "合肥市", "蜀山区", "合肥市蜀山区肥西路3号安徽大学南门商业街",
     117.178500, 31.770600, "茶语奶茶大学城店靠近安大、安医大校区，需要周末及晚间兼职店员，离学校近，时间灵活。"),
    (8, "湖光大酒店", "湖光", "#8b6914", 7, 2, 3, "合肥市", "包河区", "合肥市包河区马鞍山路128号",
     117.305900, 31.836000, "商务酒店，婚宴和会议高峰期需要宴会服务员，提供统一制服和工作餐，形象气质佳者优先。"),
    (9, "云朵咖啡（天鹅湖店）", "云朵", "#1d3b8b", 4, 2, 1, "合肥市", "蜀山区", "合肥市蜀山区天鹅湖路288号1层",
     117.232400, 31.823700, "云朵咖啡天鹅湖店位于政务区写字楼集中区，早高峰订单多，招募早班兼职咖啡师。"),
    (10, "星河数码体验店（淮河路）", "星河", "#5e35b1", 8, 2, 2, "合肥市", "庐阳区", "合肥市庐阳区淮河路步行街218号",
     117.291700, 31.868600, "星河数码手机体验店，新品发布期间需要产品演示和促销兼职，提供产品培训，表达能力强者优先。"),
    (11, "知行市场调研（合肥项目组）", "知行", "#ff7f00", 1, 2, 2, "合肥市", "瑶海区", "合肥市瑶海区长江东路1104号",
     117.330800, 31.865400, "市场调研服务商，承接消费者访问、街头拦访和线上问卷项目，适合时间零散的同学。"),
    (12, "锦里百货（杭州延安路店）", "锦里", "#b3001b", 3, 2, 4, "杭州市", "拱墅区", "杭州市拱墅区延安路530号",
     120.164200, 30.275600, "延安路商圈的老牌百货，节日季招聘品牌促销和导购兼职。"),
    (13, "鲜活优选（徐汇店）", "鲜活", "#0d6efd", 3, 2, 3, "上海市", "徐汇区", "上海市徐汇区漕溪北路398号",
     121.437000, 31.190300, "鲜活优选生鲜门店需要拣货、打包和试吃推广兼职，线上订单多，时间可选。"),
    (14, "汇家电器（新街口店）", "汇家", "#f2a900", 3, 2, 4, "南京市", "秦淮区", "南京市秦淮区淮海路68号",
     118.785300, 32.041500, "汇家电器新街口门店，家电促销季招募导购与活动执行兼职。"),
    (15, "奇趣岛主题乐园", "奇趣", "#6a1b9a", 7, 2, 4, "芜湖市", "鸠江区", "芜湖市鸠江区银湖北路86号",
     118.402500, 31.398700, "奇趣岛主题乐园，节假日需要游乐项目引导员和演艺助理。"),
    (16, "邻里拼团（北京朝阳站）", "邻里", "#ffb300", 1, 2, 3, "北京市", "朝阳区", "北京市朝阳区望京东路4号",
     116.480300, 39.996400, "社区团购站点，需要分拣和地推兼职，按件计薪。"),
]


def corp(cid):
    return next(c for c in CORPS if c[0] == cid)


def corp_logo(cid):
    return "/upload/corp/corp%d.png" % cid


# ---------------------------------------------------------------------------------------------
# Jobs. Part-time (type 1): id, corp, name, jobtype, pay, unit, district (None = whole city),
# start day, end day, count, regiNum, elite, recommend, redpaper, settle, sex, content
PT_HEFEI = [
    (1001, 1, "汉堡店兼职服务员", 3, 16, 2, "蜀山区", 1, 45, 8, 3, 1, 1, 0, 3, 0,
     "负责点餐收银、出餐传递和大厅清洁，周末及晚高峰（17:00-21:00）为主，每周至少排班3次。"),
    (1002, 2, "购物广场圣诞季促销员", 2, 150, 1, "包河区", 8, 14, 10, 4, 0, 1, 0, 1, 0,
     "在购物广场中庭圣诞集市协助商户推介商品、派发优惠券，需要站立工作，普通话标准。"),
    (1003, 3, "初中数学一对一家教", 5, 100, 2, "蜀山区", 2, 60, 2, 1, 1, 0, 0, 2, 0,
     "辅导初二学生数学，每周两次，每次2小时，要求理工科在校生，数学成绩优秀，有家教经验优先。"),
    (1004, 4, "汽车展礼仪接待", 6, 300, 1, "包河区", 16, 19, 20, 12, 1, 1, 0, 4, 2,
     "合肥车展期间在展台担任礼仪接待，负责引导观众、派发资料，要求身高165cm以上，形象气质佳。"),
    (1005, 5, "超市周末理货员", 4, 18, 2, "蜀山区", 1, 30, 6, 2, 0, 0, 0, 2, 0,
     "负责货架商品补货、整理陈列和临期商品检查，周六周日 8:00-14:00，需要细心有耐心。"),
    (1006, 6, "双旦大促物流分拣员", 8, 20, 2, "肥东县", 3, 25, 50, 31, 0, 1, 0, 2, 1,
     "在物流园区完成包裹扫描、分拣和装车，提供免费班车（市区多站点上车）和工作餐，男生优先。"),
    (1007, 7, "奶茶店周末兼职店员", 3, 15, 2, None, 0, 40, 3, 1, 0, 0, 0, 2, 0,
     "制作奶茶、接待顾客和门店清洁，周末全天或工作日晚间可选，有餐饮经验者优先。"),
    (1008, 8, "酒店婚宴服务员", 3, 120, 1, "包河区", 5, 6, 15, 9, 1, 0, 0, 1, 0,
     "负责婚宴摆台、上菜和席间服务，时间 10:00-14:30，酒店提供制服和工作餐。"),
    (1009, 9, "咖啡店早班咖啡师", 3, 17, 2, "蜀山区", 2, 50, 2, 0, 0, 0, 0, 3, 0,
     "早班 7:00-10:00，负责咖啡制作和外卖出杯，店长带教，上手快。"),
    (1010, 10, "新品手机演示促销", 2, 180, 1, "庐阳区", 6, 8, 4, 2, 1, 1, 0, 1, 0,
     "新品上市期间在淮河路体验店为顾客演示手机功能并引导体验，需提前参加半天培训。"),
    (1011, 11, "商圈街头问卷访问员", 9, 5, 5, "瑶海区", 1, 20, 12, 5, 0, 0, 0, 1, 0,
     "在长江东路商圈完成街头拦访问卷，每份有效问卷5元，时间自由，每天至少完成10份。"),
    (1012, 2, "周末发放商场宣传单", 1, 100, 1, "包河区", 7, 8, 12, 7, 0, 0, 0, 1, 0,
     "在悦城购物广场周边派发新店开业宣传单，9:00-17:00，含午餐。"),
    (1013, 3, "小学英语课堂助教", 5, 25, 2, "蜀山区", 3, 70, 3, 1, 0, 1, 0, 3, 2,
     "协助主讲老师管理课堂、批改作业和课后答疑，英语专业或六级优先，女生优先。"),
    (1014, 4, "家博会现场引导员", 7, 200, 1, "包河区", 26, 28, 30, 8, 0, 0, 0, 4, 0,
     "家博会期间在各展馆入口引导观众、维持秩序和协助咨询台工作，需提前半小时到场签到。"),
    (1015, 5, "年货节试吃推广员", 2, 140, 1, "蜀山区", 20, 40, 8, 3, 0, 1, 0, 1, 0,
     "在超市年货专区推广坚果礼盒和试吃，性格外向、表达能力强者优先。"),
    (1016, 1, "汉堡店早餐时段兼职", 3, 16, 2, "蜀山区", 1, 60, 4, 1, 0, 0, 0, 3, 0,
     "早餐时段 6:30-10:00，负责备餐和点餐，适合早起的同学。"),
    (1017, 6, "仓库打包员（夜班）", 8, 25, 2, "肥东县", 2, 20, 30, 10, 1, 0, 0, 2, 1,
     "夜班 20:00-次日6:00，负责订单打包和贴单，夜班有补贴，班车接送。"),
    (1018, 11, "线上APP体验问卷", 9, 30, 3, None, 0, 15, 100, 37, 0, 0, 0, 1, 0,
     "下载指定APP完成体验任务并填写问卷，在家即可完成，约40分钟一份，审核通过后结算。"),
    (1019, 7, "奶茶新品街头推广", 1, 90, 1, "蜀山区", 9, 10, 6, 2, 0, 0, 0, 1, 0,
     "在大学城周边派发新品优惠券并引导扫码关注，10:00-16:00。"),
    (1020, 8, "年会会务执行助理", 7, 220, 1, "包河区", 22, 23, 10, 3, 1, 1, 0, 1, 0,
     "协助企业年会签到、物料摆放、流程配合和现场协调，需穿正装。"),
    (1021, 10, "门店客服接待", 10, 3500, 4, "庐阳区", 10, 100, 2, 0, 0, 0, 0, 3, 0,
     "寒假长期兼职，负责门店来客接待、会员登记和售后咨询登记，每周至少5天。"),
    (1022, 3, "高中物理家教", 5, 150, 2, "庐阳区", 5, 90, 1, 0, 1, 0, 0, 2, 0,
     "辅导高二学生物理，每周末一次，每次2小时，要求物理专业或高考物理成绩优异。"),
    (1023, 5, "节前超市收银辅助", 4, 19, 2, "蜀山区", 30, 45, 5, 1, 0, 0, 0, 2, 0,
     "春节前客流高峰期协助收银台装袋、引导自助收银，需要细心。"),
    (1024, 2, "商场吉祥物玩偶扮演", 7, 200, 1, "包河区", 13, 14, 2, 1, 0, 1, 0, 1, 0,
     "圣诞活动期间穿玩偶服与顾客互动拍照，每小时休息15分钟，身高170cm左右。"),
    (1025, 4, "动漫展检票志愿者", 7, 150, 1, "包河区", 35, 36, 25, 6, 0, 0, 0, 4, 0,
     "动漫展期间负责入口检票和安检引导，提供展会纪念品。"),
    (1026, 11, "居民消费习惯入户调查", 9, 20, 3, "庐阳区", 4, 30, 10, 4, 0, 0, 0, 1, 0,
     "按名单到社区完成入户访问问卷，每份20元，需要耐心和良好的沟通能力。"),
    (1027, 9, "咖啡外卖打包员", 3, 16, 2, "蜀山区", 1, 40, 2, 1, 0, 0, 0, 3, 0,
     "午高峰 11:00-14:00 负责外卖订单核对和打包，工作简单。"),
]

# Express jobs (type 2): id, corp, name, jobtype, postMoney, unit, district, day, startHM, endHM,
# count, oddNum, elite, recommend, redpaper, isFCode, status, sex, content
EX_HEFEI = [
    (2001, 4, "车展礼仪保送（包食宿）", 6, 350, 1, "包河区", 16, (8, 30), (17, 30), 20, 6, 1, 1, 20, 0, 2, 2,
     "合肥车展品牌展台礼仪，保送岗位报名即录取，到岗由领队点名确认，展会结束后三个工作日内结算。"),
    (2002, 2, "圣诞夜商场活动执行", 7, 260, 1, "包河区", 12, (15, 0), (22, 0), 15, 9, 0, 1, 10, 0, 2, 0,
     "平安夜商场中庭活动现场执行，负责游戏区引导和奖品发放。"),
    (2003, 1, "汉堡店跨年夜服务保送", 3, 200, 1, "蜀山区", 19, (16, 0), (23, 30), 10, 0, 1, 0, 0, 0, 2, 0,
     "跨年夜客流高峰服务保送岗，名额已报满，可关注后续场次。"),
    (2004, 6, "大促分拣保送（日结）", 8, 220, 1, "肥东县", 3, (8, 0), (18, 0), 60, 22, 0, 0, 15, 0, 2, 1,
     "电商大促分拣保送岗，当天结算，需携带身份证，班车7:00从大学城出发。"),
    (2005, 8, "酒店年会宴会服务保送", 3, 240, 1, "包河区", 23, (10, 0), (21, 0), 25, 11, 1, 1, 0, 1, 2, 0,
     "企业年会宴会服务，需F码报名（可向校园代理索取），酒店提供工作餐。"),
    (2006, 4, "家博会展台搭建助理", 7, 280, 1, "包河区", 25, (7, 30), (17, 0), 12, 12, 0, 0, 0, 0, 1, 1,
     "展前展台搭建辅助和物料搬运，需要体力，男生优先，报名即将开始。"),
    (2007, 5, "元旦超市堆头促销保送", 2, 180, 1, "蜀山区", 20, (9, 0), (18, 0), 8, 3, 0, 1, 8, 0, 2, 0,
     "元旦假期超市堆头促销，熟悉商品后上岗，按天结算。"),
    (2008, 10, "新品发布会引导保送", 7, 300, 1, "庐阳区", 8, (13, 0), (18, 0), 6, 2, 1, 0, 0, 0, 2, 0,
     "新品发布会签到和座位引导，需着白衬衫黑裤子。"),
    (2009, 3, "寒假营活动助教保送", 5, 200, 1, "蜀山区", -3, (8, 0), (17, 0), 10, 0, 0, 0, 0, 0, 3, 0,
     "寒假冬令营活动助教，活动已结束，感谢参与。"),
]

# Jobs in other cities: (id, corp, city, district, name, jobtype, pay, unit, type, start, end, count, regiNum, elite, recommend, redpaper)
OTHER_JOBS = [
    (3001, 12, "杭州市", "拱墅区", "百货商场圣诞促销导购", 2, 180, 1, 1, 6, 15, 10, 4, 1, 1, 0),
    (3002, 12, "杭州市", "拱墅区", "化妆品专柜周末导购", 2, 22, 2, 1, 1, 60, 4, 1, 0, 0, 0),
    (3003, 12, "杭州市", "西湖区", "西湖景区游客问卷调查", 9, 8, 5, 1, 2, 20, 20, 6, 0, 0, 0),
    (3004, 12, "杭州市", "滨江区", "互联网公司年会会务", 7, 260, 1, 2, 21, 21, 15, 7, 1, 0, 10),
    (3005, 12, "杭州市", "余杭区", "电商仓库打包员", 8, 23, 2, 1, 3, 30, 40, 15, 0, 1, 0),
    (3006, 12, "杭州市", "上城区", "小学语文家教", 5, 120, 2, 1, 4, 90, 1, 0, 0, 0, 0),
    (3101, 13, "上海市", "徐汇区", "生鲜门店拣货员", 8, 26, 2, 1, 1, 60, 8, 3, 0, 1, 0),
    (3102, 13, "上海市", "徐汇区", "生鲜试吃推广", 2, 200, 1, 1, 7, 21, 6, 2, 1, 0, 0),
    (3103, 13, "上海市", "浦东新区", "跨年灯光秀志愿引导", 7, 300, 1, 2, 19, 19, 50, 32, 1, 1, 30),
    (3104, 13, "上海市", "静安区", "咖啡馆周末兼职", 3, 28, 2, 1, 0, 60, 3, 1, 0, 0, 0),
    (3105, 13, "上海市", "杨浦区", "高校周边问卷访问", 9, 10, 5, 1, 2, 25, 30, 9, 0, 0, 0),
    (3201, 14, "南京市", "秦淮区", "家电促销导购", 2, 160, 1, 1, 5, 30, 10, 3, 0, 1, 0),
    (3202, 14, "南京市", "秦淮区", "新街口商圈发传单", 1, 100, 1, 1, 6, 7, 15, 9, 0, 0, 0),
    (3203, 14, "南京市", "鼓楼区", "年货节活动执行保送", 7, 240, 1, 2, 28, 28, 20, 5, 1, 0, 15),
    (3204, 14, "南京市", "江宁区", "大学城奶茶店员", 3, 17, 2, 1, 1, 45, 2, 0, 0, 0, 0),
    (3301, 15, "芜湖市", "鸠江区", "主题乐园游乐项目引导员", 7, 160, 1, 1, 10, 50, 20, 8, 1, 1, 0),
    (3302, 15, "芜湖市", "鸠江区", "元旦花车巡游演艺助理", 6, 280, 1, 2, 20, 20, 10, 4, 0, 1, 10),
    (3303, 15, "芜湖市", "镜湖区", "商场周末促销员", 2, 120, 1, 1, 6, 30, 6, 2, 0, 0, 0),
    (3401, 16, "北京市", "朝阳区", "社区团购分拣员", 8, 24, 2, 1, 1, 40, 20, 8, 0, 1, 0),
    (3402, 16, "北京市", "海淀区", "高校地推兼职", 1, 150, 1, 1, 3, 20, 10, 3, 0, 0, 0),
    (3403, 16, "北京市", "朝阳区", "冬季冰雪节引导保送", 7, 320, 1, 2, 24, 24, 30, 14, 1, 1, 20),
]


def district_coord(city_name, district, salt):
    if district is None:
        c = city(city_name)
        base = (c[4], c[5])
    else:
        d = next(d for d in DISTRICTS[city_name] if d[0] == district)
        base = (d[2], d[3])
    return round(base[0] + ((salt * 37) % 21 - 10) * 0.0011, 6), round(base[1] + ((salt * 53) % 21 - 10) * 0.0009, 6)


JOBS = []       # job rows (ZRJobInfo) with hidden keys starting with "_"
DETAILS = {}    # job id -> detail record
EXPRESS = {}    # express job id -> express detail record


def add_part_time(j, city_name="合肥市"):
    (jid, cid, name, jt, pay, unit, dist, sday, eday, count, regi, elite, rec, red, settle, sex, content) = j
    c = corp(cid)
    lon, lat = (c[10], c[11]) if dist == c[8] else district_coord(city_name, dist, jid)
    address = c[9] if dist == c[8] else "%s%s" % (city_name, dist or "市区多个地点")
    row = {"id": jid, "name": name, "jobtypeId": jt, "pay": pay, "payUnit": unit, "areaId": area(city_name, dist),
           "type": 1, "corpLogo": corp_logo(cid), "oddNum": max(count - regi, 0), "isElite": elite,
           "isRecommend": rec, "redpaper": red, "startTime": at(sday, 9), "endTime": at(eday, 18),
           "address": address, "lat": lat, "lon": lon, "_city": city_name, "_corp": cid}
    JOBS.append(row)
    DETAILS[jid] = {
        "address": address, "areaId": row["areaId"], "corpId": cid, "corpName": c[1], "count": count,
        "endTime": row["endTime"], "grade": 0 if jt not in (5,) else 3, "height": 165 if jt == 6 else 0,
        "id": jid, "jobsettletypeId": settle, "jobtypeId": jt, "maxAge": 30 if jt in (6, 8) else 0,
        "minAge": 18 if jt in (6, 8, 7) else 16, "lon": lon, "lat": lat, "name": name, "pay": pay,
        "payUnit": unit, "regiNum": regi, "salaryDesc": "%d%s，%s" % (pay, dict(PAY_UNITS)[unit], dict(DICTS[5][2])[settle]),
        "sex": sex, "startTime": row["startTime"], "workContent": content, "qq": "8%08d" % (jid * 7919 % 100000000)}


def add_express(j, city_name="合肥市"):
    (jid, cid, name, jt, money, unit, dist, day, shm, ehm, count, odd, elite, rec, red, fcode, status, sex, content) = j
    c = corp(cid)
    lon, lat = (c[10], c[11]) if dist == c[8] else district_coord(city_name, dist, jid)
    address = c[9] if dist == c[8] else "%s%s" % (city_name, dist)
    job_date = at(day)
    row = {"id": jid, "name": name, "jobtypeId": jt, "pay": money, "payUnit": unit, "areaId": area(city_name, dist),
           "type": 2, "corpLogo": corp_logo(cid), "oddNum": odd, "isElite": elite, "isRecommend": rec,
           "redpaper": red, "startTime": at(day - 7, 9), "endTime": at(day - 1, 20), "address": address,
           "lat": lat, "lon": lon, "_city": city_name, "_corp": cid}
    JOBS.append(row)
    EXPRESS[jid] = {
        "address": address, "areaId": row["areaId"], "corpName": c[1], "height": 165 if jt == 6 else 0,
        "isFCode": fcode, "jobDate": job_date, "jobEndHM": at(day, *ehm), "jobId": jid, "jobName": name,
        "jobStartHM": at(day, *shm), "jobtypeId": jt, "oddNum": odd, "postMoney": money, "payunit": unit,
        "lon": lon, "lat": lat, "sex": sex, "grade": 0, "maxAge": 35, "minAge": 18,
        "regiEndTime": row["endTime"], "regiStartTime": row["startTime"], "workContent": content,
        "salaryDesc": "%d%s，活动结束后3个工作日内结算%s" % (money, dict(PAY_UNITS)[unit], "，另有%d元红包" % red if red else ""),
        "needKnow": "1. 请提前30分钟到达集合地点，迟到超过15分钟视为缺岗；\n2. 到岗后由领队点名确认；\n3. 无故缺岗将影响后续保送资格。",
        "recommendReason": "名企合作岗位，报名即录取，结算快、有保障。",
        "workRequire": "年满18周岁的在校大学生，%s，服从现场安排。" % ("身高165cm以上、形象气质佳" if jt == 6 else "吃苦耐劳、守时守信"),
        "status": status, "qq": "9%08d" % (jid * 7919 % 100000000)}


def add_other(j):
    (jid, cid, city_name, dist, name, jt, pay, unit, kind, sday, eday, count, regi, elite, rec, red) = j
    content = "%s，工作认真负责，服从现场安排。" % name
    if kind == 1:
        add_part_time((jid, cid, name, jt, pay, unit, dist, sday, eday, count, regi, elite, rec, red, 1, 0, content), city_name)
    else:
        add_express((jid, cid, name, jt, pay, unit, dist, sday, (9, 0), (18, 0), count, count - regi, elite, rec, red,
                     0, 2, 0, content), city_name)


def public(row):
    return {k: v for k, v in row.items() if not k.startswith("_")}


# ---------------------------------------------------------------------------------------------
files = {}


def put(path, data, code=200, info=""):
    files[path] = {"code": code, "codeInfo": info, "data": data, "dataId": 0}


def variant(path, **conds):
    name = path + "".join("@%s=%s" % (k, v) for k, v in sorted(conds.items()))
    return name


def paged(path, rows, page_data, conds, page_size=10):
    """Writes one file per page (pageNum 1..n) with the given extra conditions."""
    pages = max(1, (len(rows) + page_size - 1) // page_size)
    for p in range(1, pages + 1):
        chunk = rows[(p - 1) * page_size:p * page_size]
        put(variant(path, pageNum=p, **conds), page_data(chunk, len(rows)))
    # one page beyond the end answers an empty list, as the server does
    put(variant(path, pageNum=pages + 1, **conds), page_data([], len(rows)))


def job_page(chunk, total):
    return {"count": total, "list": [public(r) for r in chunk], "t": NOW}


def similar_of(row, limit=5):
    same_city = [r for r in JOBS if r["_city"] == row["_city"] and r["id"] != row["id"]]
    same_city.sort(key=lambda r: (r["jobtypeId"] != row["jobtypeId"], r["id"]))
    return [{"id": r["id"], "name": r["name"], "jobtypeId": r["jobtypeId"], "pay": r["pay"],
             "payUnit": r["payUnit"], "type": r["type"], "corpLogo": r["corpLogo"]} for r in same_city[:limit]]


def signup_row(regi, jid, status, regi_time=None):
    """A row of my sign-ups (ZRMyJobInfo) for the student's sign-up `regi` to job `jid`."""
    r = next(r for r in JOBS if r["id"] == jid)
    kind = r["type"]
    return {"jobId": jid, "type": kind, "jobName": r["name"], "corpLogo": r["corpLogo"],
            "corpName": corp(r["_corp"])[1], "jobtypeId": r["jobtypeId"],
            "regiTime": regi_time if regi_time is not None else at(-(regi % 7) - 1, 14), "status": status,
            "areaId": r["areaId"], "isElite": r["isElite"], "isRecommend": r["isRecommend"], "pay": r["pay"],
            "payUnit": r["payUnit"], "startTime": r["startTime"], "endTime": r["endTime"],
            "jobDate": EXPRESS[jid]["jobDate"] if kind == 2 else r["startTime"],
            "redPaperMoney": r["redpaper"], "oddNum": r["oddNum"], "regiId": regi}


def signup_detail(regi, jid, status, shifts=None):
    """The detail of a sign-up (job/regi/detail/type). A part-time one lists its shifts: by default
    three, worked, confirmed and open for a signed student, all open otherwise."""
    if jid in DETAILS:
        d = DETAILS[jid]
        if shifts is None:
            shifts = [[3, 1, 0][k % 3] if status == 4 else 0 for k in range(3)]
        return {
            "corpId": d["corpId"], "jobsettletypeId": d["jobsettletypeId"], "jobtypeId": d["jobtypeId"],
            "corpName": d["corpName"], "jobName": d["name"], "areaId": d["areaId"], "count": d["count"],
            "regiNum": d["regiNum"], "pay": d["pay"], "payUnit": d["payUnit"], "address": d["address"],
            "lon": d["lon"], "lat": d["lat"], "tel": "0551-6%07d" % (jid * 31 % 10000000), "qq": d["qq"],
            "sex": d["sex"], "grade": d["grade"], "maxAge": d["maxAge"], "minAge": d["minAge"],
            "height": d["height"], "workContent": d["workContent"], "startTime": d["startTime"],
            "endTime": d["endTime"], "status": status,
            "orderTimeList": [{"workStartTime": d["startTime"] + k * DAY, "workTimes": 4, "workTimesUnit": 1,
                               "status": s} for k, s in enumerate(shifts)]}
    e = EXPRESS[jid]
    return {
        "jobsettletypeId": 1, "corpName": e["corpName"], "jobtypeId": e["jobtypeId"], "areaId": e["areaId"],
        "oddNum": e["oddNum"], "postMoney": e["postMoney"], "payUnit": e["payunit"], "address": e["address"],
        "lon": e["lon"], "lat": e["lat"], "leaderPhone": "13966012345", "qq": e["qq"], "sex": e["sex"],
        "grade": e["grade"], "maxAge": e["maxAge"], "minAge": e["minAge"], "height": e["height"],
        "status": status, "jobDate": e["jobDate"], "jobStartHM": e["jobStartHM"], "jobEndHM": e["jobEndHM"],
        "regiEndTime": e["regiEndTime"], "workContent": e["workContent"], "salaryDesc": e["salaryDesc"],
        "needKnow": e["needKnow"], "recommendReason": e["recommendReason"], "workRequire": e["workRequire"],
        "isLeader": 1 if regi == 5003 else 0, "isFCode": e["isFCode"], "jobName": e["jobName"]}


def favourite_row(jid, status_str):
    """A row of my favourites (ZRFavoriteJobInfo) for job `jid`."""
    r = next(r for r in JOBS if r["id"] == jid)
    d = DETAILS.get(jid)
    return {"type": r["type"], "id": jid, "name": r["name"], "corpLogo": r["corpLogo"],
            "jobtypeId": r["jobtypeId"], "pay": r["pay"], "payUnit": r["payUnit"],
            "regiNum": d["regiNum"] if d else 0, "count": d["count"] if d else 0,
            "startTime": r["startTime"], "endTime": r["endTime"], "areaId": r["areaId"],
            "redPaperMoney": r["redpaper"], "isElite": r["isElite"], "isRecommend": r["isRecommend"],
            "status": 2, "now": NOW, "oddNum": r["oddNum"], "statusStr": status_str}


def build():
    resolve_ids()
    demo_account.extend_dicts(DICTS)
    for j in PT_HEFEI:
        add_part_time(j)
    for j in EX_HEFEI:
        add_express(j)
    for j in OTHER_JOBS:
        add_other(j)

    # start-up, cities, dictionaries
    put("dict/sync", [{"tableName": t, "tableVer": v, "versions": [{"id": i, "name": n} for i, n in e]}
                      for t, v, e in DICTS])
    put("city/coordinate", city_record(city("合肥市")))
    # A position in 芜湖 (the walk's located city, away from the current city 合肥).
    wuhu = city_record(city("芜湖市"))
    put(variant("city/coordinate", lat=wuhu["lat"], lon=wuhu["lon"]), wuhu)
    cities = sorted(CITIES + ALL_CITIES, key=lambda c: (c[2], c[3]))
    put("city/list", {"citys": [city_record(c) for c in cities],
                      "hot": [city_record(c) for c in CITIES if c[8]]})
    put("apk/start", {"startscreen": "/upload/startscreen/start4.7inch.jpg"})

    # banners: home (position 0) and express tab (position 3)
    put(variant("banner/list", position=0), [
        {"id": 41, "title": "寒假兼职季", "photoUrl": "/upload/banner/winter.jpg", "photoInfoUrl": "kelo://typejoblist=3"},
        {"id": 42, "title": "车展礼仪保送", "photoUrl": "/upload/banner/autoshow.jpg", "photoInfoUrl": "kelo://expressjobdetail=2001"},
        {"id": 43, "title": "禾味汉堡招募令", "photoUrl": "/upload/banner/burger.jpg", "photoInfoUrl": "kelo://jobdetail=1001"},
        {"id": 44, "title": "名企保送专区", "photoUrl": "/upload/banner/express.jpg", "photoInfoUrl": "kelo://express"},
    ])
    put(variant("banner/list", position=3), [
        {"id": 51, "title": "保送岗位 报名即录取", "photoUrl": "/upload/banner/express_top.jpg", "photoInfoUrl": "kelo://expressjobdetail=2002"},
        {"id": 52, "title": "湖畔会展服务中心", "photoUrl": "/upload/banner/expo.jpg", "photoInfoUrl": "kelo://corpdetail=4"},
    ])
    put("banner/list", [])

    put("hotsk/typeone", [
        {"name": "汉堡", "clickUrl": "kelo://jobdetail=1001"}, {"name": "家教", "clickUrl": "kelo://typejoblist=5"},
        {"name": "礼仪模特", "clickUrl": "kelo://typejoblist=6"}, {"name": "会展中心", "clickUrl": "kelo://hotspotjoblist=117.280750,31.734820"},
        {"name": "保送专区", "clickUrl": "kelo://express"}, {"name": "传单派发", "clickUrl": "kelo://typejoblist=1"},
        {"name": "物流分拣", "clickUrl": "kelo://typejoblist=8"}, {"name": "奶茶店", "clickUrl": "kelo://corpdetail=7"},
        {"name": "大学城", "clickUrl": "kelo://hotspotjoblist=117.178500,31.770600"}, {"name": "问卷调查", "clickUrl": "kelo://typejoblist=9"},
        {"name": "车展礼仪", "clickUrl": "kelo://expressjobdetail=2001"}, {"name": "餐饮服务", "clickUrl": "kelo://typejoblist=3"},
    ])

    # job lists per city
    for c in CITIES:
        cid = c[1]
        rows = [r for r in JOBS if r["_city"] == c[0]]
        home = sorted(rows, key=lambda r: (-(r["isRecommend"] + r["isElite"]), r["id"]))
        pt = [r for r in rows if r["type"] == 1]
        ex = [r for r in rows if r["type"] == 2]
        if rows:
            paged("job/home", home, job_page, {"cityId": cid})
            paged("job/search/pt", pt, job_page, {"cityId": cid})
            paged("express/job/home/list", ex, job_page, {"cityId": cid})
        if c[0] == "合肥市":
            for d in DISTRICTS["合肥市"]:
                subset = [r for r in pt if r["areaId"] == d[1]]
                paged("job/search/pt", subset, job_page, {"cityId": cid, "areas": d[1]})
            for jt, _, _ in JOB_TYPES:
                subset = [r for r in pt if r["jobtypeId"] == jt]
                paged("job/search/pt", subset, job_page, {"cityId": cid, "jobtypes": jt})
                subset = [r for r in rows if r["jobtypeId"] == jt]
                paged("job/search/all", subset, job_page, {"cityId": cid, "jobTypes": jt})
            keywords = {"汉堡": ["汉堡"], "家教": ["家教"], "奶茶": ["奶茶"], "促销": ["促销"],
                        "礼仪": ["礼仪"], "传单": ["传单"], "分拣": ["分拣"], "问卷": ["问卷"],
                        "咖啡": ["咖啡"], "服务员": ["服务员", "服务"], "展": ["展"], "保送": ["保送"]}
            for word, needles in keywords.items():
                subset = [r for r in rows if any(n in r["name"] for n in needles)]
                paged("job/search/all", subset, job_page, {"cityId": cid, "query": word})
    # fallbacks: a city or a query without jobs
    put("job/home", job_page([], 0))
    put("job/search/pt", job_page([], 0))
    put("job/search/all", job_page([], 0))
    put("express/job/home/list", job_page([], 0))
    import demo_maps
    demo_maps.build_nearby(JOBS, put, job_page)

    # details
    for row in JOBS:
        if row["type"] == 1:
            put(variant("job/detail", jobId=row["id"]), DETAILS[row["id"]])
        else:
            put(variant("express/job/detail", jobId=row["id"]), EXPRESS[row["id"]])
        put(variant("job/similar", jobId=row["id"]), similar_of(row))
    first = JOBS[0]
    put("job/detail", DETAILS[first["id"]])
    put("express/job/detail", EXPRESS[2001])
    put("job/similar", similar_of(first))

    # employers
    for c in CORPS:
        put(variant("corp/item", corpId=c[0]), {"address": c[9], "industryId": c[4], "intro": c[12], "logo": corp_logo(c[0]),
                                                "name": c[1], "propertyId": c[5], "sizeId": c[6]})
        put(variant("corp/job/list", corpId=c[0]), [{"id": r["id"], "name": r["name"], "jobtypeId": r["jobtypeId"],
                                                     "pay": r["pay"], "payUnit": r["payUnit"]}
                                                    for r in JOBS if r["_corp"] == c[0]])

    # account
    stu = {"id": 20001, "loginName": "小禾同学", "loginPassword": "", "regTime": at(-400, 20), "regSource": "ios",
           "regIp": "127.0.0.1", "lastTime": at(-1, 21), "lastIp": "127.0.0.1", "isResume": 1, "isBank": 1,
           "name": "李晓禾", "namepy": "lixiaohe", "photo": "/upload/stu/photo/20001.jpg",
           "photoscale": "/upload/stu/photo/20001_s.jpg", "sex": 2, "birthday": "2004-05-18",
           "description": "性格开朗，做事认真负责，有餐饮和促销兼职经验。", "grade": 3, "cityId": city_id("合肥市"),
           "schoolId": 0, "school": "安徽大学", "major": "汉语言文学", "height": 165, "weight": 50,
           "phone": "13856012345", "email": "", "qq": "925467381", "checkin": 1, "score": 120, "rate": 5,
           "qrcode": 1, "recommcode": "QH8806"}
    put("login", {"stu": stu, "token": "issued-by-the-fake-server", "ispwd": 1})
    for path, info in [("regist", "注册成功"), ("captcha", "验证码已发送"), ("check/captcha", ""),
                       ("update/loginpassword1", "密码修改成功"), ("update/loginpassword2", "密码重置成功"),
                       ("save/resume", "保存成功"), ("feedback/insert", "感谢你的反馈"), ("bank/save", "保存成功"),
                       ("account/withdraw", "提现申请已提交"), ("job/regi/insert", "报名成功"),
                       ("express/job/regi/insert", "报名成功"), ("favor/insert", "收藏成功"),
                       ("favor/delete/multiple", "已取消收藏"), ("job/regi/cancel", "已取消报名"),
                       ("job/regi/refuse", "已拒绝邀请"), ("job/regi/confirm", "已确认录用"),
                       ("job/regi/insert/complaint", "投诉已提交"), ("microjob/regi/exec", "申请成功"),
                       ("microjob/regi/delete", "已删除"), ("microjob/regi/submit/photo", "提交成功"),
                       ("express/job/regi/rollcall", "点名成功")]:
        files[path] = {"code": 200, "codeInfo": info, "dataId": 0}
    put("update/nickName", "小禾同学")
    put("upload/photo1", "/upload/stu/photo/20001_s.jpg")
    put("resume", {"id": 20001, "name": "李晓禾", "sex": 2, "height": 165, "birthday": "2004-05-18",
                   "description": "性格开朗，做事认真负责，有餐饮和促销兼职经验。", "cityId": city_id("合肥市"),
                   "city": "合肥市", "schoolId": 0, "school": "安徽大学", "major": "汉语言文学", "grade": 3,
                   "qq": "925467381", "experience": "2025年暑假在汉堡店做兼职服务员两个月；\n2026年国庆在购物广场做促销员。",
                   "freeTimes": "1,1,0|0,0,1|0,0,1|0,0,0|0,0,1|1,1,1|1,1,1", "jobtypeids": "2,3,6"})

    # wallet
    put("account/balance", 268.5)
    put("bank/detail", {"banknumber": "6222 0213 0201 8866", "name": "李晓禾"})
    incomes = [(at(-2, 18), 120.0, "购物广场圣诞季促销员"), (at(-6, 19), 48.0, "汉堡店兼职服务员"),
               (at(-9, 20), 300.0, "汽车展礼仪接待"), (at(-15, 12), 5.0, "红包奖励"),
               (at(-20, 18), 64.0, "汉堡店兼职服务员"), (at(-31, 17), 150.0, "商场吉祥物玩偶扮演")]
    put("income/list", {"count": len(incomes), "list": [{"creatTime": t, "amount": a, "id": 700 + i, "status": 1,
                                                           "memo": "兼职工资", "userName": n}
                                                          for i, (t, a, n) in enumerate(incomes)]})
    expenses = [(at(-3, 10), 200.0, 0), (at(-12, 9), 300.0, 2), (at(-25, 15), 100.0, 3), (at(-40, 11), 150.0, 2)]
    put("account/withdraw/list", {"count": len(expenses), "list": [{"creatTime": t, "amount": a, "id": 800 + i,
                                                                    "status": s, "memo": "提现到银行卡"}
                                                                   for i, (t, a, s) in enumerate(expenses)]})

    # sign-ups (regiId 5001.., status by the dictionaries above)
    signups = [(5001, 1001, 1, 0), (5002, 1004, 1, 3), (5003, 2001, 2, 1), (5004, 1008, 1, 4),
               (5005, 2009, 2, 5), (5006, 1012, 1, 2)]
    my = []
    for regi, jid, kind, status in signups:
        my.append(signup_row(regi, jid, status))
        put(variant("job/regi/detail/type", regiId=regi), signup_detail(regi, jid, status))
    put(variant("job/regi/list", pageNum=1), {"count": len(my), "list": my, "now": NOW})
    put(variant("job/regi/list", pageNum=2), {"count": len(my), "list": [], "now": NOW})

    # roll call of the squad leader's express job (2001)
    e = EXPRESS[2001]
    names = ["王晓雨", "陈思琪", "刘佳怡", "张梦瑶", "赵欣然", "孙雅婷", "周可欣", "吴雨桐"]
    put("express/job/regi/namelist", {
        "corpName": e["corpName"], "jobName": e["jobName"], "pay": e["postMoney"], "payunit": e["payunit"],
        "jobDate": e["jobDate"], "jobStartHM": e["jobStartHM"], "jobEndHM": e["jobEndHM"], "address": e["address"],
        "call": [{"id": 21001 + i, "name": n, "type": 2 if i == 0 else 1, "isRoll": 1} for i, n in enumerate(names[:3])],
        "unCall": [{"id": 21004 + i, "name": n, "type": 1, "isRoll": 0} for i, n in enumerate(names[3:])]})

    # favourites
    fav = [favourite_row(jid, "招聘中") for jid in (1003, 2002, 1010)]
    put("favor/list", fav)
    put("favor/sum", len(fav))
    put("favor/is/exist", 0)

    # quick-earn tasks
    tasks = [(1, "下载青禾APP并完成注册", 2.0, 1, 1523, "task_app"), (2, "关注公众号并截图", 1.0, 1, 3620, "task_wechat"),
             (3, "填写大学生消费问卷", 5.0, 0, 842, "task_survey"), (4, "转发活动海报到朋友圈", 3.0, 1, 2210, "task_share"),
             (5, "体验外卖APP首单", 8.0, 0, 612, "task_food"), (6, "注册在线学习平台", 4.0, 0, 977, "task_study"),
             (7, "参与新品口味投票", 1.5, 0, 4301, "task_vote"), (8, "绑定银行卡领取新人礼", 6.0, 1, 388, "task_bank"),
             (9, "观看品牌短视频并评论", 1.0, 0, 5620, "task_video"), (10, "拍摄校园海报张贴照片", 10.0, 0, 203, "task_poster"),
             (11, "下载阅读APP并签到3天", 3.5, 0, 1250, "task_read"), (12, "完成线上英语测评", 5.0, 0, 730, "task_english")]
    task_rows = [{"id": i, "isHot": hot, "logo": "/upload/task/%s.png" % logo, "name": n,
                  "offTime": 0 if i % 4 else at(20 + i, 23, 59), "postMoney": m, "total": total}
                 for i, n, m, hot, total, logo in tasks]
    paged("microjob/list", task_rows, lambda chunk, total: {"count": total, "list": chunk}, {})
    put("microjob/list", {"count": len(task_rows), "list": task_rows[:10]})
    for t in task_rows:
        put(variant("microjob/detail", id=t["id"]), {
            "id": t["id"], "logo": t["logo"], "name": t["name"], "postMoney": t["postMoney"],
            "operationPhoto": "/upload/task/step1.jpg|/upload/task/step2.jpg",
            "operationStep": "1. 按下方链接进入任务页面；\n2. 按提示完成“%s”；\n3. 截图保存完成页面并上传。" % t["name"],
            "verifyCondition": "截图需清晰显示完成状态和时间，重复提交无效。", "verifyTime": "提交后1-2个工作日内审核",
            "iosTaskLink": "" if t["id"] % 3 == 0 else "https://m.kelo.cn/task/%d" % t["id"], "status": 0})
    put("microjob/detail", {"id": 1, "logo": task_rows[0]["logo"], "name": task_rows[0]["name"], "postMoney": 2.0,
                            "operationPhoto": "/upload/task/step1.jpg|/upload/task/step2.jpg",
                            "operationStep": "1. 下载青禾APP；\n2. 完成注册；\n3. 截图上传。",
                            "verifyCondition": "截图需清晰。", "verifyTime": "1-2个工作日", "iosTaskLink": "", "status": 0})
    mine = [(901, 1, 0), (902, 3, 1), (903, 4, 2), (904, 7, 3), (905, 2, 4), (906, 10, 9)]
    put("microjob/regi/my", {"count": len(mine), "list": [
        {"id": rid, "logo": task_rows[t - 1]["logo"], "name": task_rows[t - 1]["name"], "offTime": task_rows[t - 1]["offTime"],
         "postMoney": task_rows[t - 1]["postMoney"], "total": task_rows[t - 1]["total"], "status": s, "jobId": t}
        for rid, t, s in mine]})
    for rid, t, s in mine:
        put(variant("microjob/regi/detail", jobId=t), {
            "carePoint": "请上传完成页面的完整截图，最多10张。", "samplePhoto": "/upload/task/step1.jpg|/upload/task/step2.jpg",
            "screenshot": "" if s in (0,) else "/upload/task/shot_%d.jpg" % rid, "status": s})
    put("microjob/regi/detail", {"carePoint": "请上传完成页面的完整截图，最多10张。",
                                 "samplePhoto": "/upload/task/step1.jpg|/upload/task/step2.jpg", "screenshot": "", "status": 0})
    import demo_tasks1; demo_tasks1.build(put, variant, paged, at)


def account_extras():
    demo_account.build(put, at, OUT)


def images():
    """The images the replies point at, for tools/demo-images."""
    out = []
    jt_colors = ["#fe791e", "#f96d5f", "#00baff", "#66c567", "#7e57c2", "#ec407a", "#26a69a", "#8d6e63", "#5c6bc0", "#29b6f6"]
    for (i, name, slug), color in zip(JOB_TYPES, jt_colors):
        out.append({"path": "/upload/jobtype/%s.png" % slug, "kind": "logo", "text": name[:2], "color": color, "w": 120, "h": 120})
    for c in CORPS:
        out.append({"path": corp_logo(c[0]), "kind": "logo", "text": c[2], "color": c[3], "w": 120, "h": 120})
    banners = [("/upload/banner/winter.jpg", "寒假兼职季", "日结周结 · 离家近 · 名企直招", "#fe791e"),
               ("/upload/banner/autoshow.jpg", "车展礼仪保送", "报名即录取 · 350元/天", "#1a5fb4"),
               ("/upload/banner/burger.jpg", "禾味汉堡招募令", "时间灵活 · 16元/小时 · 含工作餐", "#d6001c"),
               ("/upload/banner/express.jpg", "名企保送专区", "大牌活动 · 领队带队 · 结算有保障", "#00baff"),
               ("/upload/banner/express_top.jpg", "保送岗位 报名即录取", "一次报名 多场可选", "#66c567"),
               ("/upload/banner/expo.jpg", "湖畔会展服务中心", "车展 · 家博会 · 动漫展 招募中", "#7e57c2")]
    # The express tab's tiles are (screen width − 25) / 2 wide and 0.68 of that high: their pictures
    # are drawn that shape, so none of their words is cropped away.
    tiles = {"/upload/banner/express_top.jpg", "/upload/banner/expo.jpg"}
    for path, title, sub, color in banners:
        w, h = (525, 357) if path in tiles else (750, 300)
        out.append({"path": path, "kind": "banner", "text": title, "sub": sub, "color": color, "w": w, "h": h})
    for path, title, sub, color in banners:
        if path in ("/upload/banner/autoshow.jpg", "/upload/banner/express.jpg"):
            out.append({"path": path.replace("/banner/", "/banner/tile/"), "kind": "banner", "text": title, "sub": sub,
                        "color": color, "w": 525, "h": 357})
    for path, size in [("start3.5inch.jpg", (640, 720)), ("start4inch.jpg", (640, 896)),
                       ("start4.7inch.jpg", (750, 1094)), ("start5.5inch.jpg", (1242, 1848))]:
        out.append({"path": "/upload/startscreen/" + path, "kind": "start", "text": "青禾兼职",
                    "sub": "大学生身边的兼职平台", "color": "#fe791e", "w": size[0], "h": size[1]})
    for path, text, color in [("/upload/express/bg_liyi.jpg", "礼仪模特", "#ec407a"),
                              ("/upload/express/bg_huodong.jpg", "活动执行", "#26a69a"),
                              ("/upload/express/bg_fuwu.jpg", "餐饮服务", "#00baff")]:
        out.append({"path": path, "kind": "header", "text": text, "sub": "保送岗位", "color": color, "w": 750, "h": 180})
    task_colors = ["#fe791e", "#2e8b57", "#00baff", "#f96d5f", "#ffc300", "#5c6bc0", "#ec407a", "#26a69a",
                   "#8d6e63", "#7e57c2", "#29b6f6", "#66c567"]
    for (slug, text), color in zip([("task_app", "APP"), ("task_wechat", "关注"), ("task_survey", "问卷"), ("task_share", "转发"),
                                    ("task_food", "外卖"), ("task_study", "学习"), ("task_vote", "投票"), ("task_bank", "绑卡"),
                                    ("task_video", "视频"), ("task_poster", "海报"), ("task_read", "阅读"), ("task_english", "英语")],
                                   task_colors):
        out.append({"path": "/upload/task/%s.png" % slug, "kind": "logo", "text": text, "color": color, "w": 120, "h": 120})
    for i, text in [(1, "第一步：打开任务页面"), (2, "第二步：截图上传")]:
        out.append({"path": "/upload/task/step%d.jpg" % i, "kind": "banner", "text": text, "sub": "示例图", "color": "#858585", "w": 480, "h": 800})
    out.append({"path": "/upload/stu/photo/20001_s.jpg", "kind": "avatar", "text": "禾", "color": "#fe791e", "w": 160, "h": 160})
    out.append({"path": "/upload/stu/photo/20001.jpg", "kind": "avatar", "text": "禾", "color": "#fe791e", "w": 480, "h": 480})
    out.append({"path": "/upload/share/logo.png", "kind": "logo", "text": "青禾", "color": "#fe791e", "w": 200, "h": 200})
    return out


def main():
    import demo_signups; demo_signups.add_jobs(sys.modules[__name__])
    build()
    account_extras()
    import demo_discovery2
    demo_discovery2.apply(sys.modules[__name__])
    import demo_discovery4
    demo_discovery4.apply(sys.modules[__name__])
    import demo_tasks2; demo_tasks2.build(put, variant); demo_tasks2.write_pictures_manifest()
    demo_signups.apply(sys.modules[__name__])
    # Replace the replies, keep the images folder (drawn by tools/demo-images).
    for entry in os.listdir(OUT) if os.path.isdir(OUT) else []:
        if entry != "images":
            p = os.path.join(OUT, entry)
            shutil.rmtree(p) if os.path.isdir(p) else os.remove(p)
    for path, env in files.items():
        target = os.path.join(OUT, path + ".json")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            json.dump(env, f, ensure_ascii=False, indent=2)
            f.write("\n")
    os.makedirs(os.path.dirname(MANIFEST), exist_ok=True)
    with open(MANIFEST, "w", encoding="utf-8") as f:
        json.dump(images() + demo_tasks2.images() + demo_signups.images(), f, ensure_ascii=False, indent=2)
        f.write("\n")
    hefei = [r for r in JOBS if r["_city"] == "合肥市"]
    print("%d reply files; %d jobs (%d in 合肥市: %d part-time, %d express)" % (
        len(files), len(JOBS), len(hefei), sum(r["type"] == 1 for r in hefei), sum(r["type"] == 2 for r in hefei)))
    for note in fallback_used:
        print("fallback:", note, file=sys.stderr)


if __name__ == "__main__":
    main()
